/*
 * Chooses the interface language from the locale. A locale that wants English gets the English
 * translation built into the program; a Chinese or C locale gets instead the toolkit's Simplified
 * Chinese texts from folder. WantsEnglish makes the two install calls exclusive, so at most one of
 * them installs. Each translator must outlive its installation.
 */
#include "app/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

bool WantsEnglish(const QLocale& locale) {
  return locale.language() != QLocale::C && locale.language() != QLocale::Chinese;
}

bool InstallTranslation(QCoreApplication& application, QTranslator& translator, const QLocale& locale) {
  if (!WantsEnglish(locale)) return false;
  // On a failed load, nothing is installed and the Chinese texts remain.
  if (!translator.load(QStringLiteral(":/translations/vantrel_en.qm"))) return false;
  return application.installTranslator(&translator);
}

QString ToolkitTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallToolkitTranslation(QCoreApplication& application, QTranslator& translator, const QLocale& locale,
                               const QString& folder) {
  if (WantsEnglish(locale)) return false;
  // Simplified Chinese for every Chinese locale and for C, as the interface's own texts are.
  if (!translator.load(QStringLiteral("qtbase_zh_CN"), folder)) return false;
  return application.installTranslator(&translator);
}

}  // namespace app

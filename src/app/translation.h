#pragma once
#include <QLocale>
#include <QString>

class QCoreApplication;
class QTranslator;

namespace app {

// The interface's texts are written in Chinese. A Chinese locale, and the
// C/POSIX locale of a system that names no language, keep them; any other
// language gets the English translation.
bool WantsEnglish(const QLocale& locale);

// Loads the English translation carried by the program into `translator` and
// installs it when `locale` wants English. Returns whether it did.
bool InstallTranslation(QCoreApplication& application, QTranslator& translator, const QLocale& locale);

// The folder of the toolkit's own translations, where the system installs them.
QString ToolkitTranslationsFolder();

// The toolkit's own texts (the buttons and labels of its file, colour and
// message dialogs) in Chinese, so that a Chinese interface shows no English:
// loads them from `folder` into `translator` and installs it when `locale`
// keeps the Chinese interface. Returns whether it did.
bool InstallToolkitTranslation(QCoreApplication& application, QTranslator& translator, const QLocale& locale,
                               const QString& folder = ToolkitTranslationsFolder());

}  // namespace app

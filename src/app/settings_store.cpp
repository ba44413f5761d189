/*
 * Keeps the start settings across runs in an INI file and checks it on reading. Load turns away a
 * missing, unreadable, oversized or unparsable file as a whole, flags keys it does not know, then
 * reads each keyed field through Read, which parses the text by the field's type and range. A
 * value that fails leaves its field absent and adds a message to Problems. Save rewrites the file
 * from scratch through Write, whose text forms Read accepts back, and returns an empty string or
 * an error message, as Reset does when it deletes the file.
 */
#include "app/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <type_traits>

namespace app {
namespace {

// A settings file larger than this is not one we wrote: it is not read.
constexpr qint64 kMaxFileBytes = 1 << 20;

// Trimmed text as a base-10 whole number inside [min, max]: " 12 " with 1..25 gives 12, while "30"
// with 1..25, or "3a", gives nothing.
std::optional<int> ReadInt(const QString& text, int min, int max) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok || value < min || value > max) return std::nullopt;
  return value;
}

// Only the exact lowercase words that Write produces are accepted; "True", "1" or " true" give
// nothing.
std::optional<bool> ReadBool(const QString& text) {
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

// Only the '#' forms are kept, so a colour name that QColor also understands, such as "red", is
// refused.
std::optional<QColor> ReadColor(const QString& text) {
  const QColor color = QColor::fromString(text.trimmed());
  if (!color.isValid() || !text.trimmed().startsWith(u'#')) return std::nullopt;
  return color;
}

// "x y", the window's top-left corner.
std::optional<QPoint> ReadPoint(const QString& text) {
  // Runs of spaces between the two numbers are skipped: "10  -20" gives (10, -20), but "10" or "10
  // 20 30" give nothing.
  const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
  if (parts.size() != 2) return std::nullopt;
  bool okX = false, okY = false;
  const QPoint point(parts[0].toInt(&okX), parts[1].toInt(&okY));
  if (!okX || !okY) return std::nullopt;
  return point;
}

// The parser is chosen by T at compile time. An enum is read as a whole number inside its range
// cast to int, then cast back. An empty string counts as absent, matching Save, which writes no
// entry for it.
template <class T>
std::optional<T> Read(const QString& text, const TSettingInfo<T>& info) {
  if constexpr (std::is_same_v<T, int>) {
    return ReadInt(text, info.min, info.max);
  } else if constexpr (std::is_enum_v<T>) {
    const std::optional<int> value = ReadInt(text, int(info.min), int(info.max));
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ReadBool(text);
  } else if constexpr (std::is_same_v<T, QColor>) {
    return ReadColor(text);
  } else if constexpr (std::is_same_v<T, QPoint>) {
    return ReadPoint(text);
  } else {
    static_assert(std::is_same_v<T, QString>);
    if (text.isEmpty()) return std::nullopt;
    return text;
  }
}

// The inverse of Read for every type it handles: an enum becomes its number and a colour becomes
// "#rrggbb", without alpha.
template <class T>
QString Write(const T& value) {
  if constexpr (std::is_same_v<T, int>) {
    return QString::number(value);
  } else if constexpr (std::is_enum_v<T>) {
    return QString::number(int(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  } else if constexpr (std::is_same_v<T, QColor>) {
    return value.name(QColor::HexRgb);
  } else if constexpr (std::is_same_v<T, QPoint>) {
    return QStringLiteral("%1 %2").arg(value.x()).arg(value.y());
  } else {
    return value;
  }
}

// An empty path is the choice of none, written as no entry at all.
template <class T>
bool IsNone(const T& value) {
  if constexpr (std::is_same_v<T, QString>) {
    return value.isEmpty();
  } else {
    return false;
  }
}

}  // namespace

QString TSettingsStore::DefaultFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Project22/Project22.ini");
}

// Every early return leaves all fields absent, with at most one message, so the caller sees
// "nothing remembered" and the reason.
TSettingsStore::TLoaded TSettingsStore::Load() const {
  TLoaded loaded;
  const QFileInfo fileInfo(file_);
  if (!fileInfo.exists()) return loaded;  // nothing remembered yet
  // Opening a QFile here only probes readability; it closes when the temporary goes. A folder at
  // that path fails isFile.
  if (!fileInfo.isFile() || !QFile(file_).open(QIODevice::ReadOnly)) {
    loaded.Problems << QStringLiteral("cannot read the settings file %1; starting with the defaults").arg(file_);
    return loaded;
  }
  // Checked before QSettings parses anything, so a file over 1 MiB (1048576 bytes) is never read
  // in.
  if (fileInfo.size() > kMaxFileBytes) {
    loaded.Problems << QStringLiteral("the settings file %1 is damaged (%2 bytes); starting with the defaults")
                           .arg(file_)
                           .arg(fileInfo.size());
    return loaded;
  }
  const QSettings settings(file_, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) {
    loaded.Problems << QStringLiteral("the settings file %1 is damaged; starting with the defaults").arg(file_);
    return loaded;
  }
  // The file format forgives almost anything: lines it cannot read simply
  // vanish. Entries we do not know, or none at all in a file with content,
  // show that the file is not what we wrote.
  QStringList unknown = settings.allKeys();
  // Only known keys are struck off the list. FirstStyle has no key, so it never appears in the
  // file; its field is not touched.
  TStartSettings::ForEachField(
      [&](const auto& info, const auto&) {
        if (info.key) unknown.removeAll(QLatin1String(info.key));
      },
      loaded.Settings);
  // Content that parses to no keys at all (plain text, say) counts as damaged too. In either case
  // reading goes on, and the known keys that can be read are still used.
  if (!unknown.isEmpty() || (settings.allKeys().isEmpty() && fileInfo.size() > 0)) {
    loaded.Problems
        << QStringLiteral("the settings file %1 is damaged; what cannot be read in it is ignored").arg(file_);
  }
  TStartSettings::ForEachField(
      [&](const auto& info, auto& field) {
        if (!info.key || !settings.contains(QLatin1String(info.key))) return;
        const QVariant value = settings.value(QLatin1String(info.key));
        // A value that reads as a list or a type of its own is not one of ours.
        field = value.typeId() == QMetaType::QString ? Read(value.toString(), info) : std::nullopt;
        if (!field) {
          loaded.Problems << QStringLiteral("ignoring the bad value of %1 in the settings file %2")
                                 .arg(QLatin1String(info.key), file_);
        }
      },
      loaded.Settings);
  return loaded;
}

// Creates the folder first, as QSettings cannot write into a missing one. sync() writes
// immediately, so status() reports this write's failure.
QString TSettingsStore::Save(const TStartSettings& toSave) const {
  QDir().mkpath(QFileInfo(file_).absolutePath());
  QSettings settings(file_, QSettings::IniFormat);
  // Clearing drops every key, unknown ones included, so the file holds only what this call writes.
  settings.clear();
  TStartSettings::ForEachField(
      [&](const auto& info, const auto& field) {
        // Keyless (run-only) fields, absent fields and empty paths write nothing, so on loading
        // they stay absent.
        if (info.key && field && !IsNone(*field)) settings.setValue(QLatin1String(info.key), Write(*field));
      },
      toSave);
  settings.sync();
  if (settings.status() != QSettings::NoError) return QStringLiteral("cannot write the settings file %1").arg(file_);
  return {};
}

// A file that is already gone counts as success (empty string).
QString TSettingsStore::Reset() const {
  if (QFileInfo::exists(file_) && !QFile::remove(file_)) {
    return QStringLiteral("cannot remove the settings file %1").arg(file_);
  }
  return {};
}

}  // namespace app

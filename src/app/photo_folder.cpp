#include "app/photo_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_name_bytes.h"
#include "platform/natural_order.h"
#include "platform/picture_decoder.h"

namespace app {

namespace {

// The regular, non-hidden files of `folder` whose names `wanted` accepts,
// in name order (SortInNameOrder). Names are read as bytes so that one
// that isn't UTF-8 is kept. Everything that is not a regular file once links
// are followed is left out: a link to a pipe or device would block the reader
// that opens it. Null when the folder cannot be opened.
std::optional<QStringList> ListRegularFiles(const QString& folder, bool (*wanted)(const std::string& name)) {
  const QByteArray folderBytes =
      QFile::encodeName(QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath());
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folderBytes.constData()), ::closedir);
  if (!dir) return std::nullopt;
  QStringList names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.starts_with('.') || !wanted(name)) continue;
    struct stat status {};
    if (::stat((folderBytes + '/' + entry->d_name).constData(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
    names << FileNameFromBytes(QByteArray(entry->d_name));
  }
  SortInNameOrder(names);
  return names;
}

std::runtime_error FolderError(const QString& text, const QString& folder) {
  return std::runtime_error(text.arg(folder).toStdString());
}

QString UnreadableFolderText() { return QCoreApplication::translate("app::PhotoFolder", "无法读取文件夹：%1"); }

bool Readable(const std::string& name) { return platform::IsReadablePictureName(name); }
bool Unreadable(const std::string& name) { return !platform::IsReadablePictureName(name); }

}  // namespace

QStringList ListPictureNames(const QString& folder) {
  const QFileInfo info(folder.isEmpty() ? QStringLiteral(".") : folder);
  if (!info.exists()) throw FolderError(QCoreApplication::translate("app::PhotoFolder", "找不到文件夹：%1"), folder);
  if (!info.isDir()) throw FolderError(QCoreApplication::translate("app::PhotoFolder", "不是文件夹：%1"), folder);
  if (!info.isReadable() || !info.isExecutable()) throw FolderError(UnreadableFolderText(), folder);
  std::optional<QStringList> names = ListRegularFiles(folder, Readable);
  if (!names) throw FolderError(UnreadableFolderText(), folder);
  return *std::move(names);
}

QStringList ListUnreadableNames(const QString& folder) {
  return ListRegularFiles(folder, Unreadable).value_or(QStringList{});
}

void SortInNameOrder(QStringList& names) {
  // Compared as the bytes of the file system, each name encoded once.
  std::vector<std::pair<QByteArray, QString>> keyed;
  keyed.reserve(size_t(names.size()));
  for (QString& name : names) keyed.emplace_back(QFile::encodeName(name), std::move(name));
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return platform::NaturalLess(std::string_view(a.first.constData(), size_t(a.first.size())),
                                 std::string_view(b.first.constData(), size_t(b.first.size())));
  });
  for (size_t i = 0; i < keyed.size(); ++i) names[qsizetype(i)] = std::move(keyed[i].second);
}

bool IsPhotoFile(const QString& path) {
  const QFileInfo file(path);
  return file.isFile() && platform::IsReadablePictureName(QFile::encodeName(file.fileName()).toStdString());
}

QString FindFolderIgnoringCase(const QString& parent, const QString& name) {
  const QStringList folders = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  // An exact match wins over other spellings of the same name.
  if (folders.contains(name)) return JoinPath(parent, name);
  for (const QString& folder : folders) {
    if (folder.compare(name, Qt::CaseInsensitive) == 0) return JoinPath(parent, folder);
  }
  return JoinPath(parent, name);
}

QString JoinPath(const QString& folder, const QString& name) {
  if (folder.endsWith(u'/')) return folder + name;
  return folder + u'/' + name;
}

}  // namespace app

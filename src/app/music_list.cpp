/*
 * Holds the audio extensions that are played and turns a music choice into the paths to play. A
 * file is listed as itself, a folder as its matching files in name order or shuffled, and a
 * missing path as nothing.
 */
#include "app/music_list.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/raster/random.h"

namespace app {
namespace {

const QStringList kMusicExtensions = {"mp3", "ogg", "oga", "opus", "flac", "wav", "m4a", "aac"};

}  // namespace

QStringList MusicNamePatterns() {
  QStringList patterns;
  for (const QString& extension : kMusicExtensions) patterns << QStringLiteral("*.") + extension;
  return patterns;
}

bool IsMusicName(const QString& name) {
  return kMusicExtensions.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

QStringList ListMusic(const QString& path, bool shuffle) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return {};
  if (!info.isDir()) return {info.absoluteFilePath()};
  QStringList files;
  for (const QFileInfo& entry : QDir(path).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    if (IsMusicName(entry.fileName())) files << entry.absoluteFilePath();
  }
  if (shuffle) {
    // Fisher–Yates shuffle: working down from the last position, each one swaps with a position
    // drawn from 0 to i inclusive.
    for (qsizetype i = files.size() - 1; i > 0; --i) files.swapItemsAt(i, raster::Random(int32_t(i + 1)));
  }
  return files;
}

}  // namespace app

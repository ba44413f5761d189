#pragma once
#include <QString>
#include <QStringList>

namespace app {

// The music files `path` names: the file itself, or the audio files of the
// folder (by extension, compared without regard to case; hidden files left
// out) in name order, or shuffled with the shared generator. Empty when there
// is nothing to play.
QStringList ListMusic(const QString& path, bool shuffle);

// The name patterns of the audio types played ("*.mp3", ...), for a file dialog.
QStringList MusicNamePatterns();

// Whether the file name's extension is one of the audio types played.
bool IsMusicName(const QString& name);

}  // namespace app

#include "app/music_player.h"

#include <QAudio>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>
#include <algorithm>

namespace app {

TMusicPlayer::TMusicPlayer(std::function<void(const QString&)> onProblem, QObject* parent)
    : QObject(parent), onProblem_(std::move(onProblem)) {}

void TMusicPlayer::SetFiles(const QStringList& files) {
  files_ = files;
  failedInARow_ = 0;
  if (files_.isEmpty()) {
    player_.reset();
    return;
  }
  Load(0);
}

void TMusicPlayer::SetPlaying(bool playing) {
  wanted_ = playing;
  if (files_.isEmpty() || failedInARow_ >= files_.size()) return;
  if (!player_) return;
  playing ? player_->play() : player_->pause();
}

// The setting is as loud as it sounds (half way sounds half as loud); the
// output takes a factor of the samples' amplitude.
void TMusicPlayer::SetVolume(int percent) {
  output_.setVolume(QAudio::convertVolume(float(std::clamp(percent, 0, 100)) / 100.0f, QAudio::LogarithmicVolumeScale,
                                          QAudio::LinearVolumeScale));
}

void TMusicPlayer::Load(qsizetype index) {
  index_ = index;
  loadFailed_ = false;
  player_ = std::make_unique<QMediaPlayer>();
  player_->setAudioOutput(&output_);
  connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, &TMusicPlayer::StatusChanged);
  connect(player_.get(), &QMediaPlayer::errorOccurred, this,
          [this](QMediaPlayer::Error, const QString& text) { Failed(Current(), text); });
  player_->setSource(QUrl::fromLocalFile(files_[index_]));
  if (wanted_) player_->play();
}

// The next file, the first again after the last.
void TMusicPlayer::Advance() {
  if (files_.isEmpty()) return;
  Load((index_ + 1) % files_.size());
}

void TMusicPlayer::StatusChanged(QMediaPlayer::MediaStatus status) {
  switch (status) {
    // Whether the file holds sound is known once it plays (after a file that
    // failed, the loaded status may still speak of that one).
    case QMediaPlayer::BufferedMedia:
      if (!player_->hasAudio()) {
        Failed(Current(), tr("其中没有声音"));
      } else {
        failedInARow_ = 0;
      }
      break;
    case QMediaPlayer::EndOfMedia:
      QMetaObject::invokeMethod(
          this, [this] { Advance(); }, Qt::QueuedConnection);
      break;
    case QMediaPlayer::InvalidMedia: Failed(Current(), player_->errorString()); break;
    default: break;
  }
}

void TMusicPlayer::Failed(const QString& file, const QString& cause) {
  // One file may fail twice over (an error, then its status): once counts.
  if (file.isEmpty() || loadFailed_ || failedInARow_ >= files_.size()) return;
  loadFailed_ = true;
  if (!reported_.contains(file)) {
    reported_ << file;
    onProblem_(tr("音乐无法播放: %1 (%2)").arg(QFileInfo(file).fileName(), cause));
  }
  if (++failedInARow_ >= files_.size()) {
    player_->stop();  // nothing of the choice plays: the music rests
    return;
  }
  // Not from inside the player's own signal.
  QMetaObject::invokeMethod(
      this, [this] { Advance(); }, Qt::QueuedConnection);
}

}  // namespace app

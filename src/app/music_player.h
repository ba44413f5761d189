#pragma once
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace app {

// Music during the show, through Qt Multimedia: the files of a music choice
// one after another, looped, playing while the show plays. A file that cannot
// be played, or that holds no sound, is reported once (`onProblem`, with a
// sentence for the user) and passed over; when none of them plays the music
// rests and the show goes on.
class TMusicPlayer : public QObject {
  Q_OBJECT

 public:
  explicit TMusicPlayer(std::function<void(const QString&)> onProblem, QObject* parent = nullptr);

  // The files to play, in order (see ListMusic); starts from the first.
  void SetFiles(const QStringList& files);
  // Plays while the show plays, pauses with it.
  void SetPlaying(bool playing);
  // 0 to 100 per cent, on a scale of loudness as heard.
  void SetVolume(int percent);

  const QStringList& Files() const { return files_; }
  QString Current() const { return index_ < files_.size() ? files_[index_] : QString(); }
  bool Playing() const { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }
  qint64 PositionMs() const { return player_ ? player_->position() : 0; }
  // The factor the samples go out with, 0 to 1.
  float Volume() const { return output_.volume(); }

 private:
  void Load(qsizetype index);
  void Advance();
  void Failed(const QString& file, const QString& cause);
  void StatusChanged(QMediaPlayer::MediaStatus status);

  std::function<void(const QString&)> onProblem_;
  QAudioOutput output_;
  // A player of its own for each file: after an error the back end's
  // pipeline does not recover for the next one.
  std::unique_ptr<QMediaPlayer> player_;
  QStringList files_;
  qsizetype index_ = 0;
  qsizetype failedInARow_ = 0;  // all failed: rest instead of trying for ever
  bool wanted_ = false;
  bool loadFailed_ = false;  // the file loaded last has failed
  QStringList reported_;
};

}  // namespace app

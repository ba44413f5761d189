#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "app/show_commands.h"

namespace app {

// The show as a media player for the desktop's media keys and remote
// controls (MPRIS2, `org.mpris.MediaPlayer2.vantrel` on the session bus).
// Play, pause, next and previous call the show's commands, as the keys do;
// clients read the playback status, the shuffle choice and the photo on
// screen (its file name as title, its folder as album). Without a session
// bus, or with the name already taken, it does nothing and says nothing.
class TMprisService : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.vantrel";
  static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

  // `photoPath` gives the full path of the photo on screen (empty: none).
  TMprisService(TShowCommands& commands, std::function<QString()> photoPath,
                QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
  ~TMprisService() override;
  TMprisService(const TMprisService&) = delete;
  TMprisService& operator=(const TMprisService&) = delete;

  bool Registered() const { return registered_; }
  // Tells the clients what changed since last time (status, photo); cheap
  // when nothing did.
  void ShowChanged();

  // What the player interface reads and calls.
  TShowCommands& Commands() { return commands_; }
  QString PlaybackStatus() const;
  QVariantMap Metadata() const;
  bool Shuffle() const;
  void SetShuffle(bool on);

 private:
  void SendChanged(const QVariantMap& changed);

  TShowCommands& commands_;
  std::function<QString()> photoPath_;
  QDBusConnection bus_;
  bool registered_ = false;
  QString sentStatus_;
  QString sentPhoto_;
};

}  // namespace app

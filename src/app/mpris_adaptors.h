/*
 * Declares the two D-Bus adaptors that publish MPRIS2's root and player interfaces on a
 * TMprisService object. Qt exports each Q_PROPERTY and public slot under the interface named in
 * Q_CLASSINFO. Fixed-value properties are served by small shared getters (No, Yes, One, None),
 * each behind several properties.
 */
#pragma once
#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace app {

class TMprisService;

// org.mpris.MediaPlayer2: the program itself. It cannot be raised or quit
// from outside, and has no track list.
class TMprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ No)
  Q_PROPERTY(bool CanRaise READ No)
  Q_PROPERTY(bool HasTrackList READ No)
  Q_PROPERTY(QString Identity READ Identity)
  Q_PROPERTY(QStringList SupportedUriSchemes READ None)
  Q_PROPERTY(QStringList SupportedMimeTypes READ None)

 public:
  // Becomes a child of the service object, which owns and deletes it.
  explicit TMprisRootAdaptor(TMprisService* service);
  bool No() const { return false; }
  QString Identity() const;
  // Serves both URI schemes and MIME types: the player opens nothing.
  QStringList None() const { return {}; }

 public slots:
  // Accepted and ignored, in keeping with CanRaise and CanQuit reading false.
  void Raise() {}
  void Quit() {}
};

// org.mpris.MediaPlayer2.Player: the show's commands and state.
class TMprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
  Q_PROPERTY(bool Shuffle READ Shuffle WRITE SetShuffle)
  Q_PROPERTY(QVariantMap Metadata READ Metadata)
  Q_PROPERTY(double Rate READ One)
  Q_PROPERTY(double MinimumRate READ One)
  Q_PROPERTY(double MaximumRate READ One)
  Q_PROPERTY(double Volume READ One)
  Q_PROPERTY(qlonglong Position READ Position)
  Q_PROPERTY(bool CanGoNext READ Yes)
  Q_PROPERTY(bool CanGoPrevious READ Yes)
  Q_PROPERTY(bool CanPlay READ Yes)
  Q_PROPERTY(bool CanPause READ Yes)
  Q_PROPERTY(bool CanSeek READ No)
  Q_PROPERTY(bool CanControl READ Yes)

 public:
  // Becomes a child of the service and keeps a reference to it for every call.
  explicit TMprisPlayerAdaptor(TMprisService* service);
  QString PlaybackStatus() const;
  bool Shuffle() const;
  void SetShuffle(bool on);
  QVariantMap Metadata() const;
  // Behind Rate, MinimumRate, MaximumRate and Volume: a fixed rate of 1 and full volume.
  double One() const { return 1.0; }
  // Always at the start, since CanSeek is false.
  qlonglong Position() const { return 0; }
  bool Yes() const { return true; }
  bool No() const { return false; }

 public slots:
  void PlayPause();
  void Play();
  void Pause();
  void Stop();
  void Next();
  void Previous();
  // A photo has no time line to seek in, nor URIs to open.
  void Seek(qlonglong) {}
  // Seek, SetPosition and OpenUri accept calls but change nothing.
  void SetPosition(const QDBusObjectPath&, qlonglong) {}
  void OpenUri(const QString&) {}

 private:
  TMprisService& service_;
};

}  // namespace app

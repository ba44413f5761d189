/*
 * Exposes the show over MPRIS. The constructor creates both adaptors as children, then registers
 * the object path and the service name; registered_ is true only when both succeed, and the
 * destructor undoes registration only then. Properties are read live through commands_ and
 * photoPath_. ShowChanged compares against the last status and photo it sent and emits
 * PropertiesChanged only for what differs; since sentStatus_ starts empty, the first call always
 * sends the status.
 */
#include "app/mpris_service.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/mpris_adaptors.h"

namespace app {
namespace {

constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// MPRIS's Shuffle over the show's photo order: on while the photos come at
// random or shuffled; turning it on chooses shuffle, off the name order.
bool ShuffleOfPhotoOrder(video_export::PhotoOrder order) {
  return order == video_export::PhotoOrder::Random || order == video_export::PhotoOrder::Shuffle;
}

// Turning Shuffle on chooses shuffle; turning it off chooses name order.
video_export::PhotoOrder PhotoOrderOfShuffle(bool on) {
  return on ? video_export::PhotoOrder::Shuffle : video_export::PhotoOrder::Name;
}

}  // namespace

TMprisService::TMprisService(TShowCommands& commands, std::function<QString()> photoPath, QDBusConnection bus,
                             QObject* parent)
    : QObject(parent), commands_(commands), photoPath_(std::move(photoPath)), bus_(std::move(bus)) {
  // Created before registerObject so their interfaces are exported with the object.
  new TMprisRootAdaptor(this);
  new TMprisPlayerAdaptor(this);
  if (!bus_.isConnected()) return;
  if (!bus_.registerObject(QString::fromLatin1(kObjectPath), this)) return;
  registered_ = bus_.registerService(QString::fromLatin1(kServiceName));
  // With the name already taken, the object is withdrawn too, leaving nothing on the bus.
  if (!registered_) bus_.unregisterObject(QString::fromLatin1(kObjectPath));
}

TMprisService::~TMprisService() {
  if (!registered_) return;
  bus_.unregisterService(QString::fromLatin1(kServiceName));
  bus_.unregisterObject(QString::fromLatin1(kObjectPath));
}

QString TMprisService::PlaybackStatus() const {
  return commands_.Paused() ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

QVariantMap TMprisService::Metadata() const {
  const QString path = photoPath_();
  if (path.isEmpty()) {
    // MPRIS's reserved path for "no track" when no photo is on screen.
    return {{QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack"))}};
  }
  const QFileInfo photo(path);
  // A track id is an object path: the photo's place in the show would do,
  // but a hash of its path stays the same while photos come and go.
  const QString trackId = QStringLiteral("/org/vantrel/photo/%1").arg(qHash(path), 0, 16);
  return {
      {QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId))},
      {QStringLiteral("xesam:title"), photo.fileName()},
      {QStringLiteral("xesam:url"), QUrl::fromLocalFile(photo.absoluteFilePath()).toString()},
      {QStringLiteral("xesam:album"), photo.absoluteDir().dirName()},
  };
}

bool TMprisService::Shuffle() const { return ShuffleOfPhotoOrder(commands_.PhotoOrder()); }

void TMprisService::SetShuffle(bool on) {
  // With date order and on = false, Shuffle() is already false, so date order is kept rather than
  // switched to name order.
  if (on == Shuffle()) return;  // random stays random
  commands_.SetPhotoOrder(PhotoOrderOfShuffle(on));
  // Shuffle is announced here alone; ShowChanged does not track it.
  if (registered_) SendChanged({{QStringLiteral("Shuffle"), on}});
}

void TMprisService::ShowChanged() {
  if (!registered_) return;
  QVariantMap changed;
  const QString status = PlaybackStatus();
  // The assignment inside insert also records the status as sent.
  if (status != sentStatus_) changed.insert(QStringLiteral("PlaybackStatus"), sentStatus_ = status);
  const QString photo = photoPath_();
  if (photo != sentPhoto_) {
    sentPhoto_ = photo;
    changed.insert(QStringLiteral("Metadata"), Metadata());
  }
  if (!changed.isEmpty()) SendChanged(changed);
}

void TMprisService::SendChanged(const QVariantMap& changed) {
  QDBusMessage signal =
      QDBusMessage::createSignal(QString::fromLatin1(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
  // PropertiesChanged takes the interface, the changed values and an empty list of invalidated
  // names.
  signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
  bus_.send(signal);
}

}  // namespace app

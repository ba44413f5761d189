/*
 * Forwards the MPRIS player interface's properties and commands to TMprisService, which holds the
 * show's commands. Each command changes the show first and then calls ShowChanged, so clients are
 * signalled only for what actually changed.
 */
#include "app/mpris_adaptors.h"

#include <QCoreApplication>

#include "app/mpris_service.h"

namespace app {

TMprisRootAdaptor::TMprisRootAdaptor(TMprisService* service) : QDBusAbstractAdaptor(service) {}

// The application name as set on QCoreApplication.
QString TMprisRootAdaptor::Identity() const { return QCoreApplication::applicationName(); }

// The adaptor is a child of the service, so the stored reference never outlives it.
TMprisPlayerAdaptor::TMprisPlayerAdaptor(TMprisService* service) : QDBusAbstractAdaptor(service), service_(*service) {}

QString TMprisPlayerAdaptor::PlaybackStatus() const { return service_.PlaybackStatus(); }
bool TMprisPlayerAdaptor::Shuffle() const { return service_.Shuffle(); }
void TMprisPlayerAdaptor::SetShuffle(bool on) { service_.SetShuffle(on); }
QVariantMap TMprisPlayerAdaptor::Metadata() const { return service_.Metadata(); }

// Each call is the command the keys give, then the clients hear what changed.
void TMprisPlayerAdaptor::PlayPause() {
  // Toggles by reading the current paused state first.
  service_.Commands().SetPaused(!service_.Commands().Paused());
  service_.ShowChanged();
}
void TMprisPlayerAdaptor::Play() {
  service_.Commands().SetPaused(false);
  service_.ShowChanged();
}
void TMprisPlayerAdaptor::Pause() {
  service_.Commands().SetPaused(true);
  service_.ShowChanged();
}
// A slideshow has nothing to rewind to: Stop pauses.
void TMprisPlayerAdaptor::Stop() { Pause(); }
void TMprisPlayerAdaptor::Next() {
  service_.Commands().ShowNext();
  service_.ShowChanged();
}
void TMprisPlayerAdaptor::Previous() {
  service_.Commands().ShowPrevious();
  service_.ShowChanged();
}

}  // namespace app

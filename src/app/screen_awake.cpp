#include "app/screen_awake.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <utility>

#include "platform/x11_saver_suspension.h"

namespace app {
namespace {

constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
// Giving a cookie back is waited for at most this long when the program
// ends; the service also drops the inhibition when the program's connection
// closes.
constexpr int kGiveBackAtExitMs = 1000;

}  // namespace

TScreenAwake::TScreenAwake(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {}

TScreenAwake::~TScreenAwake() {
  wanted_ = false;
  if (cookie_) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << *cookie_;
    bus_.call(call, QDBus::Block, kGiveBackAtExitMs);
  }
  suspension_.reset();
}

void TScreenAwake::SetWanted(bool wanted) {
  if (wanted == wanted_) return;
  wanted_ = wanted;
  wanted ? Hold() : Release();
}

TScreenAwake::THeldBy TScreenAwake::HeldBy() const {
  if (cookie_) return THeldBy::Service;
  if (suspension_) return THeldBy::XServer;
  return THeldBy::Nothing;
}

bool TScreenAwake::ServiceRuns() const {
  if (!bus_.isConnected() || !bus_.interface()) return false;
  const QDBusReply<bool> registered = bus_.interface()->isServiceRegistered(QString::fromLatin1(kService));
  return registered.isValid() && registered.value();
}

void TScreenAwake::Hold() {
  if (cookie_ || asking_ || suspension_) return;
  if (ServiceRuns()) {
    AskService();
  } else {
    suspension_ = platform::TX11SaverSuspension::Begin();
  }
}

void TScreenAwake::Release() {
  suspension_.reset();
  if (cookie_) GiveBack(*std::exchange(cookie_, std::nullopt));
  // A cookie still on its way is given back as it comes (TakeCookie).
}

// The call is not waited for: a slow or stuck service must not hold up the
// window.
void TScreenAwake::AskService() {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
  call << QCoreApplication::applicationName() << tr("正在播放幻灯片");
  asking_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    finished->deleteLater();
    asking_ = false;
    const QDBusPendingReply<uint32_t> reply = *finished;
    if (reply.isError()) {
      // The service went away or refused: the X server's saver is the
      // fallback, while still wanted.
      if (wanted_ && !suspension_) suspension_ = platform::TX11SaverSuspension::Begin();
      return;
    }
    TakeCookie(reply.value());
  });
}

void TScreenAwake::TakeCookie(uint32_t cookie) {
  if (wanted_) {
    cookie_ = cookie;
  } else {
    GiveBack(cookie);  // released while the call was on its way
  }
}

void TScreenAwake::GiveBack(uint32_t cookie) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
  call << cookie;
  bus_.send(call);
}

}  // namespace app

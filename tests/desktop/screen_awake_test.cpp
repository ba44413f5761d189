// Keeping the screen awake, against a stand-in screen-saver service on the
// private session bus this test runs on, and against the X server's own saver
// when no such service runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <memory>

#include "app/screen_awake.h"
#include "wait_for.h"

// Last: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

using test_support::WaitFor;
using THeldBy = app::TScreenAwake::THeldBy;

constexpr int kPatienceMs = 20000;

bool ServiceRegistered() {
  const QDBusReply<bool> registered =
      QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver"));
  return registered.isValid() && registered.value();
}

// The stand-in service, running while the object lives.
class TStandIn {
 public:
  TStandIn() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(STAND_IN_PROGRAM));
  }
  ~TStandIn() {
    process_.kill();
    process_.waitForFinished();
  }
  TStandIn(const TStandIn&) = delete;
  TStandIn& operator=(const TStandIn&) = delete;

  bool Ready() {
    return WaitFor([this] { return Output().contains(QStringLiteral("ready\n")) && ServiceRegistered(); }, kPatienceMs);
  }
  // Everything it has written so far.
  QString Output() {
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    return output_;
  }
  bool Said(const QString& line) {
    return WaitFor([&] { return Output().contains(line + u'\n'); }, kPatienceMs, 20);
  }

 private:
  QProcess process_;
  QString output_;
};

TEST(ScreenAwake, TheServiceIsAskedWhileWantedAndToldWhenNot) {
  TStandIn standIn;
  ASSERT_TRUE(standIn.Ready());
  {
    app::TScreenAwake awake;
    awake.SetWanted(true);
    ASSERT_TRUE(standIn.Said(QStringLiteral("Inhibit Project22 正在播放幻灯片 -> 1")))
        << standIn.Output().toStdString();
    ASSERT_TRUE(WaitFor([&] { return awake.HeldBy() == THeldBy::Service; }, kPatienceMs, 20));
    awake.SetWanted(false);
    EXPECT_TRUE(standIn.Said(QStringLiteral("UnInhibit 1"))) << standIn.Output().toStdString();
    EXPECT_EQ(awake.HeldBy(), THeldBy::Nothing);

    awake.SetWanted(true);
    ASSERT_TRUE(WaitFor([&] { return awake.HeldBy() == THeldBy::Service; }, kPatienceMs, 20));
  }
  // Gone while held: the cookie is given back.
  EXPECT_TRUE(standIn.Said(QStringLiteral("UnInhibit 2"))) << standIn.Output().toStdString();
}

// Paused again before the service answered: the cookie it sends is given
// back as it comes, and nothing stays held.
TEST(ScreenAwake, ACookieThatComesAfterThePauseIsGivenBack) {
  TStandIn standIn;
  ASSERT_TRUE(standIn.Ready());
  app::TScreenAwake awake;
  awake.SetWanted(true);
  awake.SetWanted(false);
  EXPECT_TRUE(standIn.Said(QStringLiteral("UnInhibit 1"))) << standIn.Output().toStdString();
  EXPECT_EQ(awake.HeldBy(), THeldBy::Nothing);
}

// A connection of the test's own to the X server, watching its saver.
class TXSaver {
 public:
  TXSaver() : display_(XOpenDisplay(nullptr), XCloseDisplay) {}
  bool Open() const { return display_ != nullptr; }
  // The saver comes on after `seconds` without input.
  void SetTimeout(int seconds) {
    XSetScreenSaver(display_.get(), seconds, 0, DontPreferBlanking, AllowExposures);
    XForceScreenSaver(display_.get(), ScreenSaverReset);
    XSync(display_.get(), False);
  }
  // ScreenSaverOn or ScreenSaverOff, and how long the server has had no input.
  std::pair<int, unsigned long> StateAndIdleMs() const {
    const std::unique_ptr<XScreenSaverInfo, int (*)(void*)> info(XScreenSaverAllocInfo(), XFree);
    XScreenSaverQueryInfo(display_.get(), DefaultRootWindow(display_.get()), info.get());
    return {info->state, info->idle};
  }

 private:
  std::unique_ptr<Display, int (*)(Display*)> display_;
};

// Without the service (a bare X session), the X server's saver is suspended
// for as long as the show plays: it stays off well past its timeout, and
// comes on once let go.
TEST(ScreenAwake, WithoutTheServiceTheXServersSaverIsSuspended) {
  ASSERT_FALSE(ServiceRegistered());
  TXSaver saver;
  ASSERT_TRUE(saver.Open()) << "no X server: run under xvfb-run";
  saver.SetTimeout(1);
  {
    app::TScreenAwake awake;
    awake.SetWanted(true);
    ASSERT_EQ(awake.HeldBy(), THeldBy::XServer);
    ASSERT_TRUE(WaitFor([&] { return saver.StateAndIdleMs().second > 3000; }, kPatienceMs, 50));
    EXPECT_EQ(saver.StateAndIdleMs().first, ScreenSaverOff);
    awake.SetWanted(false);
    EXPECT_EQ(awake.HeldBy(), THeldBy::Nothing);
    EXPECT_TRUE(WaitFor([&] { return saver.StateAndIdleMs().first == ScreenSaverOn; }, kPatienceMs, 50));
  }
}

// No session bus at all: nothing is said, and the X server's saver is used.
TEST(ScreenAwake, WithoutASessionBusTheXServersSaverIsUsed) {
  const QDBusConnection none =
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus"));
  ASSERT_FALSE(none.isConnected());
  app::TScreenAwake awake(none);
  awake.SetWanted(true);
  EXPECT_EQ(awake.HeldBy(), THeldBy::XServer);
}

}  // namespace

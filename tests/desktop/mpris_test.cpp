// The show as a media player: the real client playerctl drives the window
// over the private session bus this test runs on.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QUrl>

#include "app/mpris_service.h"
#include "app_fixture.h"
#include "view/vantrel.h"

namespace app_test {
namespace {

class Mpris : public AppTest {
 protected:
  // playerctl's answer for the program's player. The player answers from
  // this thread, so the events go on turning while the client runs.
  static QString Playerctl(const QStringList& arguments) {
    QProcess client;
    client.start(QStringLiteral("playerctl"), QStringList{QStringLiteral("--player=vantrel")} + arguments);
    EXPECT_TRUE(client.waitForStarted()) << "playerctl (Debian package playerctl) is needed";
    EXPECT_TRUE(WaitUntil([&] { return client.state() == QProcess::NotRunning; }, 20000));
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
  }
  size_t Shown() const { return form->Playlist().History().size(); }
};

TEST_F(Mpris, PlayerctlDrivesTheShowAsTheKeysDo) {
  Open();
  MakeFast(600000);  // only the client brings photos
  ASSERT_TRUE(form->Mpris().Registered());
  EXPECT_EQ(Playerctl({"status"}), "Playing");

  // Next and Previous step as Right and Left do.
  const size_t shown = Shown();
  Playerctl({"next"});
  EXPECT_TRUE(WaitUntil([&] { return Shown() == shown + 1; }));
  ASSERT_TRUE(WaitIdle());
  const QString onScreen = form->Playlist().ShowingImage();
  EXPECT_EQ(Playerctl({"metadata", "xesam:title"}), onScreen);
  EXPECT_EQ(Playerctl({"metadata", "xesam:album"}), "Photos");
  EXPECT_EQ(Playerctl({"metadata", "xesam:url"}), QUrl::fromLocalFile(program.File("Photos/" + onScreen)).toString());
  ASSERT_TRUE(WaitForPreload());
  Playerctl({"next"});
  EXPECT_TRUE(WaitUntil([&] { return !form->Vantrel->Busy() && form->Playlist().ShowingImage() != onScreen; }));
  Playerctl({"previous"});
  EXPECT_TRUE(WaitUntil([&] { return !form->Vantrel->Busy() && form->Playlist().ShowingImage() == onScreen; }));

  Playerctl({"pause"});
  EXPECT_TRUE(form->Paused());
  EXPECT_EQ(Playerctl({"status"}), "Paused");
  Playerctl({"play-pause"});
  EXPECT_FALSE(form->Paused());
  EXPECT_EQ(Playerctl({"status"}), "Playing");
  // The show draws its photos at random: Shuffle is on. Turning it off
  // chooses the name order, on again shuffle.
  EXPECT_EQ(Playerctl({"shuffle"}), "On");
  Playerctl({"shuffle", "Off"});
  EXPECT_TRUE(WaitUntil([&] { return form->PhotoOrder() == video_export::PhotoOrder::Name; }));
  EXPECT_EQ(Playerctl({"shuffle"}), "Off");
  Playerctl({"shuffle", "On"});
  EXPECT_TRUE(WaitUntil([&] { return form->PhotoOrder() == video_export::PhotoOrder::Shuffle; }));
  EXPECT_EQ(Playerctl({"shuffle"}), "On");
}

// Without a session bus the program says nothing and runs on.
TEST_F(Mpris, WithoutABusTheShowRunsOn) {
  Open();
  const QDBusConnection none =
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus-for-mpris"));
  app::TMprisService service(
      *form, [] { return QString(); }, none);
  EXPECT_FALSE(service.Registered());
  service.ShowChanged();
  form->SetPaused(true);
  EXPECT_TRUE(form->Paused());
}

}  // namespace
}  // namespace app_test

// The screen is kept awake while the show plays, in the window and in full
// screen, and let go on pause, when the window is minimised or hidden.
#include <gtest/gtest.h>

#include "app/screen_awake.h"
#include "app_fixture.h"

namespace app_test {
namespace {

class ScreenAwakeWindow : public AppTest {
 protected:
  bool Awake() const { return form->ScreenAwake().Wanted(); }
};

TEST_F(ScreenAwakeWindow, FollowsThePlayingShow) {
  Open();
  EXPECT_FALSE(Awake()) << "not shown yet";
  form->show();
  ASSERT_TRUE(WaitUntil([this] { return Awake(); }, 5000));

  form->SetPaused(true);
  EXPECT_FALSE(Awake());
  form->SetPaused(false);
  EXPECT_TRUE(Awake());

  form->showMinimized();
  EXPECT_TRUE(WaitUntil([this] { return !Awake(); }, 5000));
  form->showNormal();
  EXPECT_TRUE(WaitUntil([this] { return Awake(); }, 5000));

  form->SetFullScreen(true);
  EXPECT_TRUE(WaitUntil([this] { return form->IsFullScreen() && Awake(); }, 5000));
  form->SetPaused(true);
  EXPECT_FALSE(Awake());
  form->SetPaused(false);
  form->SetFullScreen(false);
  EXPECT_TRUE(Awake());

  form->hide();
  EXPECT_TRUE(WaitUntil([this] { return !Awake(); }, 5000));
}

}  // namespace
}  // namespace app_test

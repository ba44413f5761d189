// Slow pan and zoom between transitions: the shown picture moves along its
// path on the motion timer, and the next transition starts from where it is.
#include <gtest/gtest.h>

#include "test_vantrel.h"

namespace view::test {
namespace {

std::unique_ptr<raster::Bitmap> Pattern(int32_t w, int32_t h) {
  auto b = std::make_unique<raster::Bitmap>(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      b->SetPixel(
          x, y,
          0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | ((x / 10 + y / 10) % 2 ? 0xFF : 0));
  return b;
}

bool Same(const raster::Bitmap& a, const raster::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// A view of 200 x 150 whose transitions run unthreaded on a fake clock, so
// that each ends before Execute returns.
struct MovingView : TTestVantrel {
  explicit MovingView(std::optional<raster::PanZoomChoice> choice) {
    WMSize(200, 150);
    SetCenter(true);
    SetProportional(true);
    SetThreaded(false);
    SetDelay(1);
    SetStep(50);
    fakeClock = true;
    SetPanZoom(choice);
    SetPanZoomTime(3000);
    SetOnStart([this](TCustomVantrel&, raster::Bitmap& pic, raster::Bitmap& old) {
      arriving.Assign(pic);
      leaving.Assign(old);
    });
  }
  raster::Bitmap Shown() {
    raster::Bitmap b;
    CopyDisplay(b);
    return b;
  }
  // Moves the clock and waits for a frame drawn at that time (the one after
  // the next: the next may have read the clock before).
  bool FrameAfter(uint32_t ms) {
    tick += ms;
    const int before = framesOnScreen.load();
    return PumpUntil([&] { return framesOnScreen.load() > before + 1; });
  }
  raster::Bitmap arriving, leaving;
};

TEST(PanZoomMotion, WithoutItTheShownPictureStandsStill) {
  MovingView v(std::nullopt);
  v.Picture().SetGraphic(Pattern(400, 300));
  v.Execute();
  EXPECT_FALSE(v.PanZoomMoving());
  const raster::Bitmap shown = v.Shown();
  EXPECT_EQ(shown.Width(), 200) << "reduced to its place, as without motion";
  v.tick += 5000;
  EXPECT_TRUE(Same(v.Shown(), shown));
}

TEST(PanZoomMotion, TheShownPictureMovesAlongItsPathAndStopsAtItsEnd) {
  MovingView v(raster::PanZoomChoice{30, 100});
  v.Picture().SetGraphic(Pattern(400, 300));
  v.Execute();
  // The transition ended on the path's first frame, at the placed size.
  EXPECT_EQ(v.arriving.Width(), 200);
  EXPECT_EQ(v.arriving.Height(), 150);
  EXPECT_TRUE(Same(v.Shown(), v.arriving));
  ASSERT_TRUE(v.PanZoomMoving());
  ASSERT_TRUE(v.FrameAfter(1500));
  const raster::Bitmap middle = v.Shown();
  EXPECT_FALSE(Same(middle, v.arriving));
  v.tick += 1500;
  ASSERT_TRUE(v.PumpUntil([&] { return !v.PanZoomMoving(); })) << "the path ends with its time";
  const raster::Bitmap end = v.Shown();
  EXPECT_FALSE(Same(end, middle));
  // The next picture's transition (one of the same place) starts from the
  // frame on screen.
  v.Picture().SetGraphic(Pattern(800, 600));
  v.Execute();
  EXPECT_TRUE(Same(v.leaving, end));
}

// A picture smaller than its place is enlarged smoothly along its path, and
// the next transition stops the motion where it is.
TEST(PanZoomMotion, ASmallPictureIsEnlargedToItsPlaceAndATransitionStopsTheMotion) {
  MovingView v(raster::PanZoomChoice{20, 50});
  v.SetStretch(true);  // with proportional: enlarged to fit
  v.Picture().SetGraphic(Pattern(50, 40));
  v.Execute();
  EXPECT_EQ(v.arriving.Width(), v.DisplayRect().width());
  EXPECT_EQ(v.arriving.Height(), 150);
  ASSERT_TRUE(v.FrameAfter(700));
  v.SetManual(true);
  v.Picture().SetGraphic(Pattern(80, 60));
  v.Execute();
  EXPECT_FALSE(v.PanZoomMoving());
  const int frames = v.framesOnScreen.load();
  v.tick += 3000;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(v.framesOnScreen.load(), frames) << "no motion frame during a transition";
  v.Stop();
}

}  // namespace
}  // namespace view::test

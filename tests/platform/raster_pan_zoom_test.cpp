// The bilinear sampler and the pan-and-zoom path over a shown photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/raster/bilinear_sample.h"
#include "platform/raster/pan_zoom.h"

namespace {

using raster::Bitmap;
using raster::PanZoomPath;
using raster::Size;
using raster::SourceWindow;

// A busy picture: every channel a different function of x and y.
void FillBusy(Bitmap& b) {
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x)
      b.SetPixel(x, y,
                 uint32_t((x * 7 + y * 3) & 0xFF) | uint32_t((x * x + y) & 0xFF) << 8 |
                     uint32_t((x ^ y) * 5 & 0xFF) << 16 | uint32_t((x + y * y) & 0xFF) << 24);
}

// The bilinear mix in floating point, clamped at the edges as the sampler is.
uint32_t Reference(const Bitmap& s, const SourceWindow& w, int32_t placeW, int32_t placeH, int32_t x, int32_t y) {
  const auto coordinate = [](int64_t start, int64_t length, int32_t n, int32_t i, int32_t size) {
    const double p = (double(start) + (i + 0.5) * double(length) / n) / raster::kWindowOne - 0.5;
    return std::clamp(p, 0.0, double(size - 1));
  };
  const double px = coordinate(w.left, w.width, placeW, x, s.Width());
  const double py = coordinate(w.top, w.height, placeH, y, s.Height());
  const int32_t x0 = int32_t(px), y0 = int32_t(py);
  const int32_t x1 = std::min(x0 + 1, s.Width() - 1), y1 = std::min(y0 + 1, s.Height() - 1);
  const double fx = px - x0, fy = py - y0;
  uint32_t v = 0;
  for (int c = 0; c < 4; ++c) {
    const auto ch = [&](int32_t xx, int32_t yy) { return double((s.Pixel(xx, yy) >> (8 * c)) & 0xFF); };
    const double top = ch(x0, y0) * (1 - fx) + ch(x1, y0) * fx;
    const double bottom = ch(x0, y1) * (1 - fx) + ch(x1, y1) * fx;
    v |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << (8 * c);
  }
  return v;
}

int MaxChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(int((a >> (8 * c)) & 0xFF) - int((b >> (8 * c)) & 0xFF)));
  return most;
}

TEST(BilinearSample, WholeWindowAtTheSameSizeCopiesExactly) {
  Bitmap source(67, 41), target(67, 41);
  FillBusy(source);
  raster::SampleBilinear(source, raster::WholeOf(source), target, target.Bounds());
  for (int32_t y = 0; y < 41; ++y)
    for (int32_t x = 0; x < 67; ++x) ASSERT_EQ(target.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
}

TEST(BilinearSample, FollowsTheExactMixWithinItsWeightSteps) {
  Bitmap source(203, 157);
  FillBusy(source);
  // Reductions and enlargements, windows with fractional edges, widths that
  // leave a tail after the last whole vector, and a window touching the
  // source's right and bottom edges.
  const struct {
    SourceWindow window;
    int32_t w, h;
  } cases[] = {
      {{3 << 16, 5 << 16, 180 << 16, 140 << 16}, 151, 117},
      {{(10 << 16) + 12345, (7 << 16) + 40000, (150 << 16) + 999, (120 << 16) + 7}, 165, 131},
      {{0, 0, 203 << 16, 157 << 16}, 301, 233},
      {{(103 << 16) + 30000, (57 << 16) + 111, 100 << 16, 100 << 16}, 83, 83},
      {{20 << 16, 20 << 16, 30 << 16, 20 << 16}, 7, 5},
  };
  for (const auto& c : cases) {
    Bitmap target(c.w, c.h);
    raster::SampleBilinear(source, c.window, target, target.Bounds());
    int worst = 0;
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x)
        worst = std::max(worst, MaxChannelDifference(target.Pixel(x, y), Reference(source, c.window, c.w, c.h, x, y)));
    // Weights come in steps of 1/64 both ways: a channel step of 255
    // between neighbours can be off by 255/128 each way, plus rounding.
    EXPECT_LE(worst, 4) << c.w << "x" << c.h;
  }
}

TEST(BilinearSample, AFlatColourStaysExact) {
  Bitmap source(50, 30), target(97, 61);
  source.Fill(0x80FF4001u);
  raster::SampleBilinear(source, {(3 << 16) + 777, 12345, (40 << 16) + 5, (21 << 16) + 3}, target, target.Bounds());
  for (int32_t y = 0; y < target.Height(); ++y)
    for (int32_t x = 0; x < target.Width(); ++x) ASSERT_EQ(target.Pixel(x, y), 0x80FF4001u);
}

TEST(BilinearSample, APlacePartlyOffTheTargetIsClippedAndTheRestKept) {
  Bitmap source(40, 40), target(64, 48);
  FillBusy(source);
  target.Fill(0x11223344u);
  const raster::Rect place{-20, 30, 44, 90};  // 64 x 60, off to the left and below
  raster::SampleBilinear(source, raster::WholeOf(source), target, place);
  Bitmap whole(64, 60);
  raster::SampleBilinear(source, raster::WholeOf(source), whole, whole.Bounds());
  for (int32_t y = 0; y < 48; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      const bool inside = x < 44 && y >= 30;
      ASSERT_EQ(target.Pixel(x, y), inside ? whole.Pixel(x + 20, y - 30) : 0x11223344u) << x << "," << y;
    }
}

// Every window of a path lies inside its source.
void ExpectInside(const SourceWindow& w, Size source) {
  EXPECT_GE(w.left, 0);
  EXPECT_GE(w.top, 0);
  EXPECT_LE(w.left + w.width, int64_t(source.width) << 16);
  EXPECT_LE(w.top + w.height, int64_t(source.height) << 16);
}

TEST(PanZoomPath, PansAlongThePhotosLongSideAndStaysInsideIt) {
  enum Direction { Down, Across, Diagonal };
  const struct {
    Size place;
    Direction direction;
  } shapes[] = {
      {{600, 900}, Down},  // portrait
      {{1800, 600}, Across},  // panorama
      {{1200, 800}, Diagonal},  // about the screen's shape
  };
  for (const auto& shape : shapes) {
    for (uint32_t seed = 0; seed < 16; ++seed) {
      const Size source = raster::PanZoomSourceSize({4000, 4000}, shape.place, {20, 100});
      const PanZoomPath path(source, shape.place, {20, 100}, seed);
      for (int32_t p = 0; p <= raster::kPanZoomEnd; p += raster::kPanZoomEnd / 8) ExpectInside(path.At(p), source);
      // How far the centre of the view travels each way, as a share of the
      // source's side: the zoom moves it a little across too.
      const SourceWindow a = path.At(0), b = path.At(raster::kPanZoomEnd);
      const double across = std::abs(double(b.left + b.width / 2 - a.left - a.width / 2)) / (source.width << 16);
      const double down = std::abs(double(b.top + b.height / 2 - a.top - a.height / 2)) / (source.height << 16);
      SCOPED_TRACE(std::to_string(shape.place.width) + " seed " + std::to_string(seed));
      if (shape.direction == Down) {
        EXPECT_GT(down, 0.1);
        EXPECT_LT(across, 1e-9);
      } else if (shape.direction == Across) {
        EXPECT_GT(across, 0.1);
        EXPECT_LT(down, 1e-9);
      } else {
        EXPECT_GT(across, 0.05);
        EXPECT_GT(down, 0.05);
      }
    }
  }
}

TEST(PanZoomPath, ReachesTheClosestZoomAtOneEndAndVariesWithTheSeed) {
  const Size place{1920, 1080}, source{2304, 1296};
  int zoomingIn = 0;
  for (uint32_t seed = 0; seed < 32; ++seed) {
    const PanZoomPath path(source, place, {20, 100}, seed);
    const SourceWindow a = path.At(0), b = path.At(raster::kPanZoomEnd);
    const int64_t closest = std::min(a.width, b.width), widest = std::max(a.width, b.width);
    EXPECT_NEAR(double(closest), (2304 << 16) / 1.2, 2.0);
    EXPECT_NEAR(double(widest), (2304 << 16) / 1.1, 2.0) << "half way out";
    zoomingIn += a.width > b.width;
  }
  EXPECT_GT(zoomingIn, 4);
  EXPECT_LT(zoomingIn, 28);
}

TEST(PanZoomPath, MovesByEvenSmallStepsFrameAfterFrame) {
  const Size place{1920, 1080}, source{2304, 1296};
  const PanZoomPath path(source, place, {30, 60}, 7);
  const int frames = 150;
  SourceWindow before = path.At(0);
  int64_t firstStep = -1;
  for (int i = 1; i <= frames; ++i) {
    const SourceWindow w = path.At(int32_t(int64_t(raster::kPanZoomEnd) * i / frames));
    const int64_t step = std::llabs(w.left - before.left) + std::llabs(w.top - before.top);
    if (firstStep < 0) firstStep = step;
    // Even: every frame's step is the first one's within 1/64 pixel, the
    // sampler's finest step.
    EXPECT_LE(std::llabs(step - firstStep), raster::kWindowOne / 64) << i;
    before = w;
  }
}

TEST(PanZoomSource, IsThePlaceEnlargedByTheClosestZoomButNoLargerThanThePhoto) {
  const struct {
    Size photo, place, expected;
  } cases[] = {
      {{4000, 3000}, {1000, 750}, {1200, 900}},  // large photo: place x 1.2
      {{1100, 800}, {1000, 750}, {1100, 800}},  // between: the photo itself
      {{500, 300}, {1000, 600}, {1000, 600}},  // small photo enlarged: the place
  };
  for (const auto& c : cases) EXPECT_EQ(raster::PanZoomSourceSize(c.photo, c.place, {20, 100}), c.expected);
}

}  // namespace

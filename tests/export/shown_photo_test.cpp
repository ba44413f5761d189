#include "export/shown_photo.h"

#include <gtest/gtest.h>

#include "export/placed_photo.h"

namespace video_export {
namespace {

// A portrait photo of stripes: rows of alternating colours, so that a move
// up or down changes what every column shows.
raster::Bitmap Stripes(int32_t w, int32_t h) {
  raster::Bitmap b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, (y / 8) % 2 ? 0xFFE0C040u : 0xFF2040A0u);
  return b;
}

bool SameFrames(const raster::Bitmap& a, const raster::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

ExportSettings Show(bool panZoom) {
  ExportSettings s;
  s.width = 320;
  s.height = 180;
  s.background = 0x102030;
  s.panZoom = panZoom;
  return s;
}

TEST(ShownPhoto, WithoutPanAndZoomEveryFrameIsThePlacedPhoto) {
  const raster::Bitmap photo = Stripes(90, 160);
  ShownPhoto shown(photo, Show(false), 1);
  const raster::Bitmap placed = PlacePhoto(photo, 320, 180, PhotoPlacement::Fit, 0x102030);
  EXPECT_FALSE(shown.Moves());
  for (const int32_t p : {0, raster::kPanZoomEnd / 3, raster::kPanZoomEnd})
    EXPECT_TRUE(SameFrames(shown.FrameAt(p), placed));
}

// The photo moves inside its place; the bars beside it stay the background.
TEST(ShownPhoto, PanAndZoomMovesThePhotoWithinItsPlaceOnly) {
  const raster::Bitmap photo = Stripes(90, 160);
  ShownPhoto shown(photo, Show(true), 1);
  ASSERT_TRUE(shown.Moves());
  raster::Bitmap first(320, 180), last(320, 180);
  first.Assign(shown.FrameAt(0));
  last.Assign(shown.FrameAt(raster::kPanZoomEnd));
  EXPECT_FALSE(SameFrames(first, last));
  // A 90 x 160 photo fits 320 x 180 as 101 x 180 from x = 109.
  for (const raster::Bitmap* frame : {&first, &last}) {
    for (int32_t y = 0; y < 180; y += 7) {
      EXPECT_EQ(frame->Pixel(108, y) & 0xFFFFFF, 0x102030u) << y;
      EXPECT_EQ(frame->Pixel(210, y) & 0xFFFFFF, 0x102030u) << y;
      EXPECT_NE(frame->Pixel(160, y) & 0xFFFFFF, 0x102030u) << y;
    }
  }
  // The same seed makes the same path.
  ShownPhoto again(photo, Show(true), 1);
  EXPECT_TRUE(SameFrames(again.FrameAt(raster::kPanZoomEnd), last));
}

}  // namespace
}  // namespace video_export

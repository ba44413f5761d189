#pragma once
#include <cstdint>

#include "platform/raster/bilinear_sample.h"
#include "platform/raster/size.h"

namespace raster {

// How far a shown photo is slowly zoomed and panned.
struct PanZoomChoice {
  int32_t zoomPercent = 20;  // the closest view is this much larger than the whole photo
  int32_t speedPercent = 100;  // share of the zoom and pan range crossed while the photo is shown
};
constexpr int32_t kMinPanZoomPercent = 5, kMaxPanZoomPercent = 50;
constexpr int32_t kMinPanZoomSpeed = 20, kMaxPanZoomSpeed = 100;

// Progress along a path: 0 .. kPanZoomEnd.
constexpr int32_t kPanZoomEnd = 1 << 16;

// The moving view over one photo: at each moment the window of the photo that
// fills the photo's place on screen. It zooms between the closest view and
// one at most half way out to the whole photo, and pans along the photo's
// long side (a portrait up or down, a panorama sideways, a photo of about the
// screen's shape diagonally). Whether it zooms in or out and which way it
// pans differ from photo to photo with `seed`.
class PanZoomPath {
 public:
  // `source` is the size of the picture sampled (the photo at some scale),
  // `place` the size of the photo's place on screen.
  PanZoomPath(Size source, Size place, PanZoomChoice choice, uint32_t seed);

  // The window of the source at `progress` (0 .. kPanZoomEnd), in the
  // source's pixels.
  SourceWindow At(int32_t progress) const;

 private:
  struct Window {
    double left, top, width, height;  // in 1/kWindowOne of a source pixel
  };
  // The window at `zoom` (photo sides per window side) whose left and top
  // edges lie at shares x and y of the room around it.
  Window WindowAt(double zoom, double x, double y) const;

  Size source_;
  double zoomFrom_ = 1, zoomTo_ = 1;
  double xFrom_ = 0.5, xTo_ = 0.5, yFrom_ = 0.5, yTo_ = 0.5;
  Window from_{}, to_{};  // the first and the last window
};

// The photo at the scale a path samples it from: the place enlarged by the
// closest zoom, so that every frame reduces by no more than that (a bilinear
// filter keeps such a reduction free of shimmer), but never larger than the
// photo itself unless the place already is.
Size PanZoomSourceSize(Size photo, Size place, PanZoomChoice choice);
// `photo` brought to PanZoomSourceSize: box-reduced when smaller, else
// bilinear.
void MakePanZoomSource(const Bitmap& photo, Bitmap& source);

}  // namespace raster

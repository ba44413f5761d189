#include "platform/raster/pan_zoom.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/box_reduce.h"
#include "platform/raster/random.h"

namespace raster {

namespace {

double ClosestZoom(PanZoomChoice choice) {
  return 1.0 + std::clamp(choice.zoomPercent, kMinPanZoomPercent, kMaxPanZoomPercent) / 100.0;
}

// Draws in 0 .. n - 1 from a photo's seed, each draw a further step.
class SeedDraws {
 public:
  explicit SeedDraws(uint32_t seed) : state_(seed) {}
  int32_t Next(int32_t n) {
    state_ = NextSeed(state_);
    return DrawFromSeed(state_, n);
  }

 private:
  uint32_t state_;
};

}  // namespace

PanZoomPath::PanZoomPath(Size source, Size place, PanZoomChoice choice, uint32_t seed) : source_(source) {
  const double share = std::clamp(choice.speedPercent, kMinPanZoomSpeed, kMaxPanZoomSpeed) / 100.0;
  const double closest = ClosestZoom(choice);
  SeedDraws draws(seed ^ 0x9E3779B9u);
  // The closest view is always reached; the other end lies at most half way
  // out to the whole photo, so that there is room to pan at both ends.
  zoomFrom_ = closest;
  zoomTo_ = closest - (closest - 1.0) * share / 2;
  if (draws.Next(2) == 0) std::swap(zoomFrom_, zoomTo_);
  // Along the long side the view crosses the share of the room there is;
  // across it, the view stays centred.
  const double from = 0.5 - share / 2, to = 0.5 + share / 2;
  const bool forward = draws.Next(2) == 0;
  const int64_t w = place.width, h = place.height;
  const bool tall = h * 10 > w * 11, wide = w * 10 > h * 16;
  if (tall || wide) {
    double& alongFrom = tall ? yFrom_ : xFrom_;
    double& alongTo = tall ? yTo_ : xTo_;
    alongFrom = forward ? from : to;
    alongTo = forward ? to : from;
  } else {
    // Nearly the screen's shape: a diagonal.
    const bool down = draws.Next(2) == 0;
    xFrom_ = forward ? from : to;
    xTo_ = forward ? to : from;
    yFrom_ = down ? from : to;
    yTo_ = down ? to : from;
  }
  from_ = WindowAt(zoomFrom_, xFrom_, yFrom_);
  to_ = WindowAt(zoomTo_, xTo_, yTo_);
}

PanZoomPath::Window PanZoomPath::WindowAt(double zoom, double x, double y) const {
  const double sw = source_.width * double(kWindowOne), sh = source_.height * double(kWindowOne);
  const double ww = sw / zoom, wh = sh / zoom;
  return {x * (sw - ww), y * (sh - wh), ww, wh};
}

SourceWindow PanZoomPath::At(int32_t progress) const {
  // The window's edges move at even speeds from the first window to the last.
  const double t = std::clamp(progress, 0, kPanZoomEnd) / double(kPanZoomEnd);
  const auto lerp = [t](double a, double b) { return std::llround(a + (b - a) * t); };
  return {lerp(from_.left, to_.left), lerp(from_.top, to_.top), lerp(from_.width, to_.width),
          lerp(from_.height, to_.height)};
}

Size PanZoomSourceSize(Size photo, Size place, PanZoomChoice choice) {
  const double closest = ClosestZoom(choice);
  const auto side = [&](int32_t photoSide, int32_t placeSide) {
    const auto enlarged = int32_t(std::lround(placeSide * closest));
    return std::max(placeSide, std::min(enlarged, photoSide));
  };
  return {side(photo.width, place.width), side(photo.height, place.height)};
}

void MakePanZoomSource(const Bitmap& photo, Bitmap& source) {
  if (source.Width() == photo.Width() && source.Height() == photo.Height()) {
    source.Assign(photo);
  } else if (source.Width() <= photo.Width() && source.Height() <= photo.Height()) {
    BoxReduce(photo, source);
  } else {
    SampleBilinear(photo, WholeOf(photo), source, source.Bounds());
  }
}

}  // namespace raster

/*
 * Turns settings into a show's frame counts and maps frame indices to transition and pan-and-zoom
 * progress; StylePicker hands out each change's style in turn.
 */
#include "export/show_timeline.h"

#include "effects/catalogue.h"
#include "platform/raster/pan_zoom.h"

namespace video_export {

ShowTimeline::ShowTimeline(const ExportSettings& s, int32_t photoCount)
    : still_(StillFrameCount(s)), transition_(TransitionFrameCount(s)), photos_(photoCount) {}

int64_t ShowTimeline::TotalFrames() const {
  if (photos_ <= 0) return 0;
  // Three photos with 90 still and 30 transition frames give 270 + 60 = 330.
  return photos_ * still_ + (photos_ - 1) * transition_;
}

// Rounds halves up: frame 1 of 30 gives 230 / 60 = 3, and frame 30 gives 100.
int32_t ShowTimeline::ProgressOfFrame(int64_t k, int64_t n) {
  // 64-bit: long transitions at high frame rates overflow 100·k in 32 bits.
  return int32_t((200 * k + n) / (2 * n));
}

int32_t ShowTimeline::PathProgressOfFrame(int64_t i, int64_t n) {
  // A single still frame sits at the path's end; otherwise i = n-1 lands exactly on the end.
  if (n <= 1) return raster::kPanZoomEnd;
  return int32_t((2 * i * raster::kPanZoomEnd + (n - 1)) / (2 * (n - 1)));
}

StylePicker::StylePicker(const ExportSettings& s) : order_(s.order), fixed_(s.style), random_(s.seed) {}

int32_t StylePicker::Next() {
  const int32_t change = changes_++;
  switch (order_) {
    case StyleOrder::Fixed: return fixed_;
    case StyleOrder::Random: return 1 + random_.Random(effects::kEffectCount);
    case StyleOrder::Cycle: break;
  }
  // Cycle wraps, so change number kEffectCount gives style 1 again.
  return 1 + change % effects::kEffectCount;
}

}  // namespace video_export

/*
 * Maps placements to the view's placement rule, turns the times and frame rate into frame counts,
 * and checks settings before a video is made. ValidateSettings runs its checks in order and throws
 * at the first that fails, naming the offending values; the format lookup comes late, so a bad
 * size or rate is reported before an unknown extension.
 */
#include "export/export_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "effects/catalogue.h"
#include "export/encoder_memory.h"
#include "export/export_error.h"
#include "export/video_format.h"

namespace video_export {

// Fit, Fill and Blur leave the switch for the proportional rule, so Blur places its photo as Fit
// does, and a value outside the enumerators gets the same rule.
raster::PlacementRule RuleFor(PhotoPlacement placement) {
  switch (placement) {
    case PhotoPlacement::Centre: return {.center = true, .stretch = false, .proportional = false};
    case PhotoPlacement::Stretch: return {.center = true, .stretch = true, .proportional = false};
    case PhotoPlacement::Fit:
    case PhotoPlacement::Fill:  // placed by raster::CoverRect, not by the view's switches
    case PhotoPlacement::Blur: break;
  }
  return {.center = true, .stretch = true, .proportional = true};
}

namespace {

// Gathers each check into one line: a false condition becomes an ExportError carrying the message.
void Require(bool ok, const std::string& message) {
  if (!ok) throw ExportError(message);
}

}  // namespace

// Rounded to the nearest frame, halves away from zero: 3.0 s at 30 fps gives 90, and 2.5 s at 25
// fps gives 62.5, rounded to 63.
int64_t StillFrameCount(const ExportSettings& s) { return std::llround(s.intervalSeconds * s.fps); }

// Milliseconds to frames, rounded: 1000 ms at 30 fps gives 30, and 1500 ms at 25 fps gives 37.5,
// rounded to 38.
int64_t TransitionFrameCount(const ExportSettings& s) { return std::llround(double(s.transitionMs) * s.fps / 1000.0); }

void ValidateSettings(const ExportSettings& s) {
  const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
  // A width of 1 passes this range but fails the even-sides check next, so the smallest side that
  // gets through is 2.
  Require(s.width > 0 && s.height > 0 && s.width <= kMaxVideoSide && s.height <= kMaxVideoSide,
          "video size " + size + " is out of range (each side 2.." + std::to_string(kMaxVideoSide) + ")");
  Require(s.width % 2 == 0 && s.height % 2 == 0, "video size " + size + " must have even sides");
  Require(s.fps >= kMinFps && s.fps <= kMaxFps, "frame rate " + std::to_string(s.fps) + " is out of range (" +
                                                    std::to_string(kMinFps) + ".." + std::to_string(kMaxFps) + ")");
  Require(s.intervalSeconds >= 0 && s.intervalSeconds <= kMaxIntervalSeconds,
          "interval must be 0.." + std::to_string(int(kMaxIntervalSeconds)) + " seconds");
  Require(s.transitionMs >= 0 && s.transitionMs <= kMaxTransitionMs,
          "transition time must be 0.." + std::to_string(kMaxTransitionMs) + " ms");
  const std::string styles = "0.." + std::to_string(effects::kEffectCount);
  // The style is checked only for a fixed order, since cycling and random orders never read it; 0
  // is accepted.
  Require(s.order != StyleOrder::Fixed || (s.style >= 0 && s.style <= effects::kEffectCount),
          "style " + std::to_string(s.style) + " does not exist (" + styles + ")");
  const raster::PanZoomChoice& pz = s.panZoomChoice;
  // The pan-and-zoom limits apply only while pan and zoom is on, so an out-of-range choice is kept
  // while it is off.
  Require(!s.panZoom || (pz.zoomPercent >= raster::kMinPanZoomPercent && pz.zoomPercent <= raster::kMaxPanZoomPercent),
          "pan and zoom of " + std::to_string(pz.zoomPercent) + " % is out of range (" +
              std::to_string(raster::kMinPanZoomPercent) + ".." + std::to_string(raster::kMaxPanZoomPercent) + ")");
  Require(!s.panZoom || (pz.speedPercent >= raster::kMinPanZoomSpeed && pz.speedPercent <= raster::kMaxPanZoomSpeed),
          "pan and zoom speed of " + std::to_string(pz.speedPercent) + " % is out of range (" +
              std::to_string(raster::kMinPanZoomSpeed) + ".." + std::to_string(raster::kMaxPanZoomSpeed) + ")");
  const VideoFormat format = FormatForOutput(s.output);  // throws on an unknown extension
  Require(std::string(format.videoEncoder) != "libvpx-vp9" || int64_t(s.width) * s.height <= MaxVp9Pixels(),
          "a WebM (VP9) video of " + size + " would need more than " +
              std::to_string(int(kExportMemoryBudgetBytes / 1e9)) + " GB of memory; the largest is " +
              std::to_string(MaxVp9Pixels() / 1000000) + " million pixels (4096x4096 fits): choose a smaller size " +
              "or .mp4");
  // Both counts round to 0 with a zero interval and a short transition, as 10 ms at 30 fps gives
  // 0.3, hence 0. The photo count is not known here, so one photo with a zero interval still
  // passes.
  Require(StillFrameCount(s) + TransitionFrameCount(s) > 0, "the interval and transition time give no frames to show");
}

}  // namespace video_export

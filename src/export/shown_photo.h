#pragma once
#include <cstdint>
#include <optional>

#include "export/export_settings.h"
#include "platform/caption_image.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/pan_zoom.h"

namespace video_export {

// A photo as the video shows it while it stands: one placed frame, or, with
// pan and zoom, a frame that moves from the start of its path to the end.
class ShownPhoto {
 public:
  // `seed` varies the path from photo to photo; `caption` (which may be
  // empty) lies over every frame.
  ShownPhoto(const raster::Bitmap& photo, const ExportSettings& settings, uint32_t seed,
             platform::CaptionImage caption = {});

  bool Moves() const { return motion_.has_value(); }
  // The frame at `progress` (0 .. raster::kPanZoomEnd) of the time the photo
  // stands; a still photo's frame at every progress. The reference stays
  // valid until the next call.
  raster::Bitmap& FrameAt(int32_t progress);

 private:
  struct Motion {
    raster::Bitmap source;  // the photo at the scale the path samples
    raster::PanZoomPath path;
    raster::Rect place;  // where the photo lies in the frame (may reach beyond it)
  };
  raster::Bitmap frame_;  // the placed photo over the background
  std::optional<Motion> motion_;
  platform::CaptionImage caption_;
};

}  // namespace video_export

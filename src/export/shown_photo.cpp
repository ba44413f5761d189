#include "export/shown_photo.h"

#include "export/placed_photo.h"
#include "platform/raster/bilinear_sample.h"
#include "platform/raster/placement.h"

namespace video_export {

ShownPhoto::ShownPhoto(const raster::Bitmap& photo, const ExportSettings& s, uint32_t seed)
    : frame_(PlacePhoto(photo, s.width, s.height, s.placement, s.background)) {
  if (!s.panZoom) return;
  const raster::Rect place =
      raster::PlaceDisplayRect(s.width, s.height, 0, photo.Width(), photo.Height(), RuleFor(s.placement));
  if (place.empty()) return;
  const raster::Size placed{place.width(), place.height()};
  const raster::Size size = raster::PanZoomSourceSize({photo.Width(), photo.Height()}, placed, s.panZoomChoice);
  raster::Bitmap source(size.width, size.height);
  raster::MakePanZoomSource(photo, source);
  motion_.emplace(Motion{std::move(source), raster::PanZoomPath(size, placed, s.panZoomChoice, seed), place});
}

raster::Bitmap& ShownPhoto::FrameAt(int32_t progress) {
  if (motion_) raster::SampleBilinear(motion_->source, motion_->path.At(progress), frame_, motion_->place);
  return frame_;
}

}  // namespace video_export

/*
 * Prepares a photo for the frames it stands still. It is placed once, and with pan and zoom a
 * scaled source and a seeded path are kept, so each requested progress resamples the photo's
 * rectangle in that frame.
 */
#include "export/shown_photo.h"

#include "export/placed_photo.h"
#include "platform/raster/bilinear_sample.h"

namespace video_export {

ShownPhoto::ShownPhoto(const raster::Bitmap& photo, const ExportSettings& s, uint32_t seed,
                       platform::CaptionImage caption)
    : frame_(PlacePhoto(photo, s.width, s.height, s.placement, s.background)), caption_(std::move(caption)) {
  const raster::Rect place = PhotoRect(s.width, s.height, photo.Width(), photo.Height(), s.placement);
  // Without motion, or with an empty rectangle, the caption is blended once here and the same
  // frame serves every progress.
  if (!s.panZoom || place.empty()) {
    caption_.BlendOnto(frame_, {0, 0}, frame_.Bounds());
    return;
  }
  const raster::Size placed{place.width(), place.height()};
  const raster::Size size = raster::PanZoomSourceSize({photo.Width(), photo.Height()}, placed, s.panZoomChoice);
  raster::Bitmap source(size.width, size.height);
  raster::MakePanZoomSource(photo, source);
  motion_.emplace(Motion{std::move(source), raster::PanZoomPath(size, placed, s.panZoomChoice, seed), place});
}

raster::Bitmap& ShownPhoto::FrameAt(int32_t progress) {
  if (!motion_) return frame_;
  // Sampling rewrites the photo's rectangle, so the caption is blended again after it; the
  // background outside the rectangle stays as the constructor drew it.
  raster::SampleBilinear(motion_->source, motion_->path.At(progress), frame_, motion_->place);
  caption_.BlendOnto(frame_, {0, 0}, frame_.Bounds());
  return frame_;
}

}  // namespace video_export

/*
 * Places a photo in a video frame: PhotoRect decides where it lies, and PlacePhoto fills the frame
 * with the background, lays a blurred backdrop for Blur, and stretches the whole photo into that
 * rectangle.
 */
#include "export/placed_photo.h"

#include "platform/raster/backdrop.h"
#include "platform/raster/drawing.h"
#include "platform/raster/placement.h"

namespace video_export {

raster::Rect PhotoRect(int32_t frameWidth, int32_t frameHeight, int32_t photoWidth, int32_t photoHeight,
                       PhotoPlacement placement) {
  // Fill bypasses the view's rule; every other placement goes through RuleFor.
  if (placement == PhotoPlacement::Fill) return raster::CoverRect(frameWidth, frameHeight, photoWidth, photoHeight);
  return raster::PlaceDisplayRect(frameWidth, frameHeight, 0, photoWidth, photoHeight, RuleFor(placement));
}

raster::Bitmap PlacePhoto(const raster::Bitmap& photo, int32_t frameWidth, int32_t frameHeight,
                          PhotoPlacement placement, uint32_t background) {
  raster::Bitmap frame(frameWidth, frameHeight);
  // Opaque pixels: the reserved byte of a decoded photo carries alpha.
  frame.Fill(0xFF000000u | background);
  // The backdrop is drawn before the photo, so the photo covers it and it shows only in the bars.
  if (placement == PhotoPlacement::Blur) raster::DrawBlurredBackdrop(frame, photo);
  const raster::Rect r = PhotoRect(frameWidth, frameHeight, photo.Width(), photo.Height(), placement);
  raster::SetStretchBltMode(frame, raster::COLORONCOLOR);
  raster::StretchBlt(frame, r.left, r.top, r.width(), r.height(), photo, 0, 0, photo.Width(), photo.Height());
  return frame;
}

}  // namespace video_export

#pragma once
#include <cstdint>
#include <string>

#include "platform/caption.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/geometry.h"

namespace platform {

// A caption's lettering on a dark, half-transparent band across the whole
// width of a picture, at its top or bottom, so that it reads on any photo.
// Rendered once; laid over a picture as often as it is drawn. The lettering
// needs the toolkit's fonts: a GUI application object must exist.
class CaptionImage {
 public:
  CaptionImage() = default;
  // `text` is UTF-8; `fontPixels` the height of its letters.
  CaptionImage(const std::string& text, int32_t pictureWidth, int32_t pictureHeight, CaptionPosition position,
               int32_t fontPixels);

  bool Empty() const { return band_.Width() == 0; }
  // Where the band lies in the picture; empty when there is none.
  raster::Rect Place() const { return place_; }
  // Blends the band into `target`, whose pixel (x, y) shows the picture's
  // point (x + origin.x, y + origin.y); only points inside `area` are touched.
  void BlendOnto(raster::Bitmap& target, raster::Point origin, const raster::Rect& area) const;

  // A font height that suits a picture `pictureHeight` pixels high.
  static int32_t FontPixelsFor(int32_t pictureHeight);

 private:
  raster::Bitmap band_;  // premultiplied: blue, green, red, alpha
  raster::Rect place_{};
};

}  // namespace platform

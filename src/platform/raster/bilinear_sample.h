#pragma once
#include <cstdint>

#include "platform/raster/bitmap.h"

namespace raster {

// A rectangle of a source picture in fractions of a pixel: 16.16 fixed point,
// in the source's pixel coordinates (0 .. width << 16 across).
struct SourceWindow {
  int64_t left = 0, top = 0, width = 0, height = 0;
};

constexpr int32_t kWindowOne = 1 << 16;

// The whole of `source` as a window.
SourceWindow WholeOf(const Bitmap& source);

// Draws `window` of `source` scaled onto `target`'s rectangle `place`,
// clipped to `target`, with a bilinear filter: every target pixel is the mix
// of the four source pixels around the point its centre maps to. It suits a
// scale between about one half and any enlargement (below one half, reduce
// with a box filter first). Rows are blended in pairs first, once per target
// row, then mixed across; both passes use whole vectors (AVX2 where the
// processor has it). Weights come in steps of 1/64 pixel. Points beyond the
// source's edge take the edge pixel.
void SampleBilinear(const Bitmap& source, const SourceWindow& window, Bitmap& target, const Rect& place);

}  // namespace raster

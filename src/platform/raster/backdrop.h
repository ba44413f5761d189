#pragma once
#include <cstdint>

#include "platform/raster/bitmap.h"
#include "platform/raster/geometry.h"

namespace raster {

// Where a picture of picW × picH lands when it covers an area of
// areaW × areaH with its aspect ratio kept: centred, cut at two edges, no
// bars. The result reaches beyond the area; callers clip.
Rect CoverRect(int32_t areaW, int32_t areaH, int32_t picW, int32_t picH);

// Blurs `picture` in place with a box of (2·radius + 1) pixels across, run
// `passes` (at least one) times along the rows and then down the columns (two passes come
// close to a Gaussian). Edges repeat their outermost pixels. Each channel is
// multiplied by brightness/256 on the way (256 keeps it). Opaque result.
void BoxBlur(Bitmap& picture, int32_t radius, int32_t passes, uint32_t brightness = 256);

// The backdrop behind a photo shown whole: the photo covering width × height,
// blurred so that only its colours remain, and darkened so that the photo
// stands out in front of it. Computed once per photo.
void DrawBlurredBackdrop(Bitmap& frame, const Bitmap& photo);

}  // namespace raster

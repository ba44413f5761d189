#pragma once
#include <filesystem>
#include <memory>

#include "platform/raster/bitmap.h"

namespace platform {

// Decodes a camera RAW file (DNG, CR2, CR3, NEF, ARW, ORF, RW2, RAF) with
// LibRaw. The camera's own full-size preview is used when the file holds one
// at least half as wide as the sensor picture (it is what the camera showed,
// and far quicker); otherwise the sensor data is developed at half size.
// Either way the result is upright as the camera's orientation says, opaque.
// Sizes are checked before anything is unpacked. Throws PictureError.
std::unique_ptr<raster::Bitmap> DecodeRaw(const std::filesystem::path& path);

// The EXIF orientation (1..8) for LibRaw's `flip` value, which codes the same
// eight turns and mirrors in another order.
int OrientationOfRawFlip(int flip);

}  // namespace platform

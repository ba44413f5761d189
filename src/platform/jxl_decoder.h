#pragma once
#include <filesystem>
#include <memory>

#include "platform/raster/bitmap.h"

namespace platform {

// Decodes the first frame of a JPEG XL file (bare code stream or container)
// with libjxl into a new bitmap, alpha straight (255 where opaque), upright as
// the file's orientation says. The size in the header is checked before a
// pixel buffer is allocated; the file is read in pieces, never whole. Throws
// PictureError.
std::unique_ptr<raster::Bitmap> DecodeJxl(const std::filesystem::path& path);

}  // namespace platform

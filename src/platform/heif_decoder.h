#pragma once
#include <filesystem>
#include <memory>

#include "platform/raster/bitmap.h"

namespace platform {

// Decodes the primary picture of a HEIF file (HEIC, HEIF, AVIF) with
// libheif into a new bitmap, alpha straight (255 where opaque). libheif turns
// and mirrors the picture as the file's own transformation boxes say, so the
// result is upright; EXIF orientation inside the file must not be applied on
// top of it. The size the file declares is checked before anything is
// decoded. Throws PictureError.
std::unique_ptr<raster::Bitmap> DecodeHeif(const std::filesystem::path& path);

}  // namespace platform

#pragma once
#include <libexif/exif-data.h>

#include <filesystem>
#include <memory>

namespace platform {

struct ExifDataUnref {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataUnref>;

// The EXIF block of a picture file, its tags as written (libexif adds none
// of its own); null when the file has none or cannot be read. Only regular
// files are read (a FIFO or device would block).
ExifDataPtr ReadExifData(const std::filesystem::path& path);

}  // namespace platform

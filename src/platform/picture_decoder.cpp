#include "platform/picture_decoder.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/ascii_text.h"
#include "platform/exif_orientation.h"
#include "platform/heif_decoder.h"
#include "platform/jpeg_decoder.h"
#include "platform/jxl_decoder.h"
#include "platform/picture_error.h"
#include "platform/picture_file.h"
#include "platform/png_decoder.h"
#include "platform/qt_image_decoder.h"
#include "platform/raster/orientation.h"
#include "platform/raw_decoder.h"

namespace platform {
namespace {

enum class Decoder { Jpeg, Png, QtBmp, QtIco, QtTiff, QtWebp, Heif, Jxl, Raw };

struct PictureType {
  std::string_view extension;
  Decoder decoder;
};

constexpr std::array<PictureType, 20> kPictureTypes{{
    {"jpg", Decoder::Jpeg},
    {"jpeg", Decoder::Jpeg},
    {"png", Decoder::Png},
    {"bmp", Decoder::QtBmp},
    {"ico", Decoder::QtIco},
    {"tif", Decoder::QtTiff},
    {"tiff", Decoder::QtTiff},
    {"webp", Decoder::QtWebp},
    {"heic", Decoder::Heif},
    {"heif", Decoder::Heif},
    {"avif", Decoder::Heif},
    {"jxl", Decoder::Jxl},
    // Camera RAW
    {"dng", Decoder::Raw},
    {"cr2", Decoder::Raw},
    {"cr3", Decoder::Raw},
    {"nef", Decoder::Raw},
    {"arw", Decoder::Raw},
    {"orf", Decoder::Raw},
    {"rw2", Decoder::Raw},
    {"raf", Decoder::Raw},
}};

constexpr std::array<std::string_view, kPictureTypes.size()> kExtensions = [] {
  std::array<std::string_view, kPictureTypes.size()> extensions{};
  for (size_t i = 0; i < kPictureTypes.size(); ++i) extensions[i] = kPictureTypes[i].extension;
  return extensions;
}();

const PictureType* FindPictureType(const std::filesystem::path& name) {
  std::string extension = name.extension().string();
  if (extension.size() < 2) return nullptr;
  extension.erase(0, 1);  // the dot
  for (const PictureType& type : kPictureTypes) {
    if (platform::EqualIgnoringCase(extension, type.extension)) return &type;
  }
  return nullptr;
}

// Cameras store a photo as the sensor saw it and say in an EXIF tag how to
// turn it; every caller gets the picture upright, at its upright size. The
// size to cover is upright too: turned a quarter, the stored picture covers
// it with its sides swapped.
std::unique_ptr<raster::Bitmap> UprightJpeg(const std::filesystem::path& path, raster::Size cover) {
  const int orientation = ReadExifOrientation(path);
  if (orientation == 1) return DecodeJpeg(path, cover);
  const bool swaps = orientation >= 5;
  const auto stored = DecodeJpeg(path, swaps ? raster::Size{cover.height, cover.width} : cover);
  return std::make_unique<raster::Bitmap>(raster::Oriented(*stored, orientation));
}

}  // namespace

std::span<const std::string_view> ReadablePictureExtensions() { return kExtensions; }

bool IsReadablePictureName(std::string_view fileName) {
  return FindPictureType(std::filesystem::path(fileName)) != nullptr;
}

std::unique_ptr<raster::Bitmap> DecodePicture(const std::filesystem::path& path, raster::Size cover) {
  const PictureType* type = FindPictureType(path.filename());
  if (!type) {
    throw PictureError(PictureFileName(path), "unknown picture type \"" + path.extension().string() + "\"");
  }
  switch (type->decoder) {
    case Decoder::Jpeg: return UprightJpeg(path, cover);
    case Decoder::Png: return DecodePng(path);
    case Decoder::QtBmp: return DecodeWithQt(path, "bmp");
    case Decoder::QtIco: return DecodeWithQt(path, "ico");
    case Decoder::QtTiff: return DecodeWithQt(path, "tiff");
    case Decoder::QtWebp: return DecodeWithQt(path, "webp");
    // HEIF's own transformation boxes turn the picture; its EXIF orientation
    // says the same thing again and must not be applied a second time.
    case Decoder::Heif: return DecodeHeif(path);
    case Decoder::Jxl: return DecodeJxl(path);
    case Decoder::Raw: return DecodeRaw(path);
  }
  throw PictureError(PictureFileName(path), "no decoder");
}

}  // namespace platform

#include "platform/raw_decoder.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <span>
#include <string>

#include "platform/picture_error.h"
#include "platform/picture_file.h"
#include "platform/picture_limits.h"
#include "platform/qt_image_decoder.h"
#include "platform/raster/orientation.h"

namespace platform {
namespace {

struct RawClose {
  void operator()(libraw_data_t* raw) const { libraw_close(raw); }
};
using UniqueRaw = std::unique_ptr<libraw_data_t, RawClose>;

struct ProcessedFree {
  void operator()(libraw_processed_image_t* image) const { libraw_dcraw_clear_mem(image); }
};
using UniqueProcessed = std::unique_ptr<libraw_processed_image_t, ProcessedFree>;

void Check(const std::string& fileName, int status) {
  if (status != LIBRAW_SUCCESS) throw PictureError(fileName, libraw_strerror(status));
}

// An 8-bit grey or RGB picture from LibRaw, opaque.
std::unique_ptr<raster::Bitmap> BitmapOfProcessed(const std::string& fileName, const libraw_processed_image_t& image) {
  const int colors = image.colors;
  if (image.bits != 8 || (colors != 1 && colors != 3)) throw PictureError(fileName, "unexpected picture layout");
  CheckPictureSize(fileName, image.width, image.height);
  const size_t rowBytes = size_t(image.width) * size_t(colors);
  if (image.data_size < rowBytes * image.height) throw PictureError(fileName, "picture data is cut short");
  auto bitmap = std::make_unique<raster::Bitmap>(image.width, image.height);
  for (int y = 0; y < int(image.height); ++y) {
    const uint8_t* in = image.data + size_t(y) * rowBytes;
    uint32_t* out = bitmap->Row(y);
    for (int x = 0; x < int(image.width); ++x, in += colors) {
      out[x] = colors == 1 ? 0xFF000000u | uint32_t(in[0]) * 0x010101u
                           : 0xFF000000u | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
  }
  return bitmap;
}

// The preview, unpacked already.
std::unique_ptr<raster::Bitmap> DecodePreview(const std::string& fileName, libraw_data_t& raw) {
  int status = LIBRAW_SUCCESS;
  const UniqueProcessed preview(libraw_dcraw_make_mem_thumb(&raw, &status));
  Check(fileName, status);
  if (!preview) throw PictureError(fileName, "preview cannot be read");
  // A preview is stored as the sensor lies; an orientation tag inside a JPEG
  // preview is not trusted, the RAW file's own is applied below.
  std::unique_ptr<raster::Bitmap> stored =
      preview->type == LIBRAW_IMAGE_JPEG
          ? DecodeBytesWithQt(fileName, std::span<const uint8_t>(preview->data, preview->data_size), "jpeg")
          : BitmapOfProcessed(fileName, *preview);
  const int orientation = OrientationOfRawFlip(raw.sizes.flip);
  if (orientation == 1) return stored;
  return std::make_unique<raster::Bitmap>(raster::Oriented(*stored, orientation));
}

std::unique_ptr<raster::Bitmap> DevelopHalfSize(const std::string& fileName, libraw_data_t& raw) {
  raw.params.half_size = 1;
  raw.params.use_camera_wb = 1;
  raw.params.output_bps = 8;
  Check(fileName, libraw_unpack(&raw));
  Check(fileName, libraw_dcraw_process(&raw));
  int status = LIBRAW_SUCCESS;
  // LibRaw turns the developed picture upright itself.
  const UniqueProcessed image(libraw_dcraw_make_mem_image(&raw, &status));
  Check(fileName, status);
  if (!image) throw PictureError(fileName, "cannot be developed");
  return BitmapOfProcessed(fileName, *image);
}

// Whether the file holds a preview at least half as wide as the sensor
// picture. Its size is known once the file is open; its type only once it is
// unpacked.
bool LargePreview(const libraw_data_t& raw) {
  const auto& thumbnail = raw.thumbnail;
  const int sensorSide = std::max<int>(raw.sizes.width, raw.sizes.height);
  const int previewSide = std::max<int>(thumbnail.twidth, thumbnail.theight);
  return thumbnail.tlength > 0 && previewSide * 2 >= sensorSide;
}

bool ReadablePreview(const libraw_data_t& raw) {
  return raw.thumbnail.tformat == LIBRAW_THUMBNAIL_JPEG || raw.thumbnail.tformat == LIBRAW_THUMBNAIL_BITMAP;
}

}  // namespace

int OrientationOfRawFlip(int flip) {
  // flip's bits: 1 mirrors left to right, 2 top to bottom, 4 swaps the axes.
  static constexpr int kOrientations[8] = {1, 2, 4, 3, 5, 8, 6, 7};
  return flip >= 0 && flip < 8 ? kOrientations[flip] : 1;
}

std::unique_ptr<raster::Bitmap> DecodeRaw(const std::filesystem::path& path) {
  const std::string fileName = PictureFileName(path);
  // LibRaw opens the descriptor checked here again, by its /proc name: the
  // file checked is the file read, and LibRaw streams it as it needs.
  const UniqueFile file = OpenPictureFile(path);
  const UniqueRaw raw(libraw_init(0));
  if (!raw) throw PictureError(fileName, "out of memory");
  const std::string checked = "/proc/self/fd/" + std::to_string(::fileno(file.get()));
  Check(fileName, libraw_open_file(raw.get(), checked.c_str()));
  CheckPictureSize(fileName, raw->sizes.raw_width, raw->sizes.raw_height);
  CheckPictureSize(fileName, raw->sizes.width, raw->sizes.height);
  if (LargePreview(*raw)) {
    CheckPictureSize(fileName, raw->thumbnail.twidth, raw->thumbnail.theight);
    Check(fileName, libraw_unpack_thumb(raw.get()));
    if (ReadablePreview(*raw)) return DecodePreview(fileName, *raw);
  }
  return DevelopHalfSize(fileName, *raw);
}

}  // namespace platform

/*
 * Decodes a HEIF file into a bitmap with libheif, which reads the file through a reader whose
 * callbacks work on a FileSource. The steps run in order: open and size the file, read the
 * container under a size limit, check the primary image's declared sizes, decode to interleaved
 * RGBA, then repack each pixel into one 32-bit word. Each libheif object is held by a unique_ptr
 * with its own release functor, so a thrown PictureError frees every one of them.
 */
#include "platform/heif_decoder.h"

#include <libheif/heif.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/picture_error.h"
#include "platform/picture_file.h"
#include "platform/picture_limits.h"

namespace platform {
namespace {

struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
  void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// libheif reads through the file opened and checked by OpenPictureFile, so
// what was checked is what is decoded.
struct FileSource {
  // Used only for its descriptor: reads go through pread at position and never move the FILE's own
  // offset.
  std::FILE* file;
  int64_t size;
  // The offset libheif reads from next, moved by SourceRead and SourceSeek.
  int64_t position = 0;
};

int64_t SourcePosition(void* userdata) { return static_cast<FileSource*>(userdata)->position; }

int SourceRead(void* data, size_t size, void* userdata) {
  auto& source = *static_cast<FileSource*>(userdata);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(::fileno(source.file), static_cast<char*>(data) + done, size - done,
                                off_t(source.position + int64_t(done)));
    // A read error, or the end of the file before size bytes (0 read), is reported to libheif as
    // failure.
    if (got <= 0) return 1;
    done += size_t(got);
  }
  source.position += int64_t(size);
  return 0;
}

int SourceSeek(int64_t position, void* userdata) {
  auto& source = *static_cast<FileSource*>(userdata);
  // Seeking to size itself, just past the last byte, is allowed.
  if (position < 0 || position > source.size) return 1;
  source.position = position;
  return 0;
}

heif_reader_grow_status SourceGrow(int64_t targetSize, void* userdata) {
  // The whole file is there from the start, so the answer only says whether targetSize lies within
  // it.
  return targetSize <= static_cast<FileSource*>(userdata)->size ? heif_reader_grow_status_size_reached
                                                                : heif_reader_grow_status_size_beyond_eof;
}

void Check(const std::string& fileName, const heif_error& error) {
  if (error.code == heif_error_Ok) return;
  // Uses libheif's own message when it has a non-empty one, and a general one otherwise.
  throw PictureError(fileName, error.message && *error.message ? error.message : "cannot be decoded");
}

}  // namespace

std::unique_ptr<raster::Bitmap> DecodeHeif(const std::filesystem::path& path) {
  const std::string fileName = PictureFileName(path);
  const UniqueFile file = OpenPictureFile(path);
  FileSource source{file.get(), int64_t(OpenFileSize(file.get()))};
  // The reader holds no state of its own; each call's state travels in &source. The leading 1 is
  // the reader API version.
  static const heif_reader kReader{1, SourcePosition, SourceRead, SourceSeek, SourceGrow};

  const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context) throw PictureError(fileName, "out of memory");
  // libheif refuses pictures whose sides exceed kMaxPictureSide before it decodes them.
  heif_context_set_maximum_image_size_limit(context.get(), int(kMaxPictureSide));
  Check(fileName, heif_context_read_from_reader(context.get(), &kReader, &source, nullptr));

  heif_image_handle* rawHandle = nullptr;
  Check(fileName, heif_context_get_primary_image_handle(context.get(), &rawHandle));
  const std::unique_ptr<const heif_image_handle, HandleRelease> handle(rawHandle);
  // The stored size and the upright size (a quarter turn swaps the sides).
  CheckPictureSize(fileName, heif_image_handle_get_ispe_width(handle.get()),
                   heif_image_handle_get_ispe_height(handle.get()));
  CheckPictureSize(fileName, heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get()));

  const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
  if (!options) throw PictureError(fileName, "out of memory");
  options->ignore_transformations = 0;  // upright, as the file's boxes say
  // Pictures with more than 8 bits per channel are reduced to 8, so the RGBA plane holds 4 bytes
  // per pixel.
  options->convert_hdr_to_8bit = 1;
  heif_image* rawImage = nullptr;
  Check(fileName,
        heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()));
  const std::unique_ptr<const heif_image, ImageRelease> image(rawImage);

  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  // The decoded size is checked again, because the bitmap is allocated from it.
  CheckPictureSize(fileName, width, height);
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  if (!plane || width <= 0 || height <= 0) throw PictureError(fileName, "decoded to no pixels");

  auto bitmap = std::make_unique<raster::Bitmap>(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows may be padded, so stride, not width·4, steps from one row to the next.
    const uint8_t* in = plane + size_t(y) * size_t(stride);
    uint32_t* out = bitmap->Row(y);
    for (int x = 0; x < width; ++x, in += 4) {
      // RGBA bytes become one word with alpha in the top byte, then red, green and blue: r=10,
      // g=20, b=30, a=255 gives 0xFF0A141E.
      out[x] = uint32_t(in[3]) << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
  }
  return bitmap;
}

}  // namespace platform

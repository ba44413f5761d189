#include "platform/jxl_decoder.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/picture_error.h"
#include "platform/picture_file.h"
#include "platform/picture_limits.h"

namespace platform {
namespace {

constexpr size_t kReadPieceBytes = 256 * 1024;

// The file in pieces: what the decoder has not used yet stays at the front
// and the next piece is put after it.
class PieceReader {
 public:
  explicit PieceReader(std::FILE* file) : file_(file) {}

  // Gives the decoder what it has not taken plus the next piece; false at
  // the end of the file.
  bool Feed(JxlDecoder* decoder) {
    const size_t unused = started_ ? JxlDecoderReleaseInput(decoder) : 0;
    started_ = true;
    if (unused > 0) std::memmove(buffer_.data(), buffer_.data() + (buffer_.size() - unused), unused);
    buffer_.resize(unused + kReadPieceBytes);
    const size_t got = std::fread(buffer_.data() + unused, 1, kReadPieceBytes, file_);
    buffer_.resize(unused + got);
    if (JxlDecoderSetInput(decoder, buffer_.data(), buffer_.size()) != JXL_DEC_SUCCESS) return false;
    if (got < kReadPieceBytes) JxlDecoderCloseInput(decoder);
    return got > 0;
  }

 private:
  std::FILE* file_;
  std::vector<uint8_t> buffer_;
  bool started_ = false;
};

// Orientations 5..8 turn or mirror across a diagonal: the upright picture has
// the stored one's sides swapped.
bool SwapsSides(JxlOrientation orientation) { return orientation >= JXL_ORIENT_TRANSPOSE; }

}  // namespace

std::unique_ptr<raster::Bitmap> DecodeJxl(const std::filesystem::path& path) {
  const std::string fileName = PictureFileName(path);
  const UniqueFile file = OpenPictureFile(path);
  const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
  if (!decoder) throw PictureError(fileName, "out of memory");
  if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetUnpremultiplyAlpha(decoder.get(), JXL_TRUE) != JXL_DEC_SUCCESS) {
    throw PictureError(fileName, "decoder cannot be set up");
  }
  PieceReader reader(file.get());
  reader.Feed(decoder.get());

  // Grey pictures come as grey and alpha, colour ones as red, green, blue
  // and alpha, 8 bits each.
  JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  for (;;) {
    switch (JxlDecoderProcessInput(decoder.get())) {
      case JXL_DEC_NEED_MORE_INPUT:
        if (!reader.Feed(decoder.get())) throw PictureError(fileName, "file ends before the picture does");
        break;
      case JXL_DEC_BASIC_INFO: {
        JxlBasicInfo info{};
        if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS) {
          throw PictureError(fileName, "header cannot be read");
        }
        CheckPictureSize(fileName, info.xsize, info.ysize);
        width = int(SwapsSides(info.orientation) ? info.ysize : info.xsize);
        height = int(SwapsSides(info.orientation) ? info.xsize : info.ysize);
        format.num_channels = info.num_color_channels == 1 ? 2 : 4;
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        size_t bytes = 0;
        if (JxlDecoderImageOutBufferSize(decoder.get(), &format, &bytes) != JXL_DEC_SUCCESS ||
            bytes != size_t(width) * size_t(height) * format.num_channels) {
          throw PictureError(fileName, "unexpected picture layout");
        }
        pixels.resize(bytes);
        if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, pixels.data(), bytes) != JXL_DEC_SUCCESS) {
          throw PictureError(fileName, "unexpected picture layout");
        }
        break;
      }
      case JXL_DEC_FULL_IMAGE: {
        // The first frame is the picture; an animation's others are left.
        auto bitmap = std::make_unique<raster::Bitmap>(width, height);
        const uint8_t* in = pixels.data();
        for (int y = 0; y < height; ++y) {
          uint32_t* out = bitmap->Row(y);
          for (int x = 0; x < width; ++x, in += format.num_channels) {
            out[x] = format.num_channels == 2
                         ? uint32_t(in[1]) << 24 | uint32_t(in[0]) * 0x010101u
                         : uint32_t(in[3]) << 24 | uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
          }
        }
        return bitmap;
      }
      case JXL_DEC_SUCCESS: throw PictureError(fileName, "holds no picture");
      default: throw PictureError(fileName, "not a readable JPEG XL file");
    }
  }
}

}  // namespace platform

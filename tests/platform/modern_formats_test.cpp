// Photos from today's phones and cameras: WebP, HEIC, AVIF, JPEG XL and camera
// RAW. The test pictures are made here, with Debian's encoders or the
// libraries, so that the test knows what each holds.
#include <jxl/encode.h>
#include <jxl/encode_cxx.h>
#include <libheif/heif.h>
#include <tiffio.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/picture_decoder.h"
#include "platform/picture_error.h"
#include "platform/raw_decoder.h"
#include "test_picture_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64, kHeight = 48;
// The quadrants of the source picture; the lower right one is clear.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kClear = 0x00FFFFFF;

uint32_t QuadrantColour(int x, int y) {
  if (y < kHeight / 2) return x < kWidth / 2 ? kRed : kGreen;
  return x < kWidth / 2 ? kBlue : kClear;
}

QImage QuadrantPicture() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, QuadrantColour(x, y));
  }
  return image;
}

bool HasProgram(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null").c_str()) == 0;
}

void RunCommand(const std::string& command) {
  ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

// Whether two colours differ by at most `tolerance` in every channel (lossy
// encoders and colour conversions round); a clear pixel only needs alpha 0.
bool Near(uint32_t actual, uint32_t expected, int tolerance) {
  if (expected >> 24 == 0) return actual >> 24 < 16;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = int(actual >> shift & 0xFF), e = int(expected >> shift & 0xFF);
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}

std::string Hex(uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", colour);
  return text;
}

// The centre of each quadrant of `bitmap` against the colours expected there
// (upper left, upper right, lower left, lower right).
void ExpectQuadrants(const raster::Bitmap& bitmap, const std::array<uint32_t, 4>& expected, int tolerance) {
  const int w = bitmap.Width(), h = bitmap.Height();
  const int xs[2] = {w / 4, w * 3 / 4}, ys[2] = {h / 4, h * 3 / 4};
  for (int i = 0; i < 4; ++i) {
    const uint32_t actual = bitmap.Pixel(xs[i % 2], ys[i / 2]);
    EXPECT_TRUE(Near(actual, expected[size_t(i)], tolerance))
        << "quadrant " << i << ": " << Hex(actual) << ", expected " << Hex(expected[size_t(i)]);
  }
}

struct EncodedCase {
  const char* name;
  const char* program;  // nullptr: written through Qt
  std::string (*command)(const fs::path& png, const fs::path& out);
  int tolerance;
};

TEST(ModernFormats, DecodeWithTheirColoursAndAlpha) {
  test_pictures::TempFolder folder;
  const fs::path png = folder / "source.png";
  ASSERT_TRUE(QuadrantPicture().save(QString::fromStdString(png.string()), "PNG"));
  const EncodedCase cases[] = {
      {"photo.webp", nullptr, nullptr, 0},
      {"photo.HEIC", "heif-enc",
       [](const fs::path& in, const fs::path& out) { return "heif-enc -L -o " + out.string() + " " + in.string(); },
       24},
      {"photo.avif", "avifenc",
       [](const fs::path& in, const fs::path& out) { return "avifenc -l " + in.string() + " " + out.string(); }, 8},
      {"photo.jxl", "cjxl",
       [](const fs::path& in, const fs::path& out) { return "cjxl -d 0 " + in.string() + " " + out.string(); }, 0},
  };
  for (const EncodedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = folder / c.name;
    if (!c.program) {
      ASSERT_TRUE(QuadrantPicture().save(QString::fromStdString(out.string()), "WEBP", 100));
    } else if (!HasProgram(c.program)) {
      GTEST_SKIP() << c.program << " is not installed (Debian packages libheif-examples, libavif-bin, libjxl-tools)";
    } else {
      RunCommand(c.command(png, out));
    }
    const auto bitmap = platform::DecodePicture(out);
    ASSERT_EQ(bitmap->Width(), kWidth);
    ASSERT_EQ(bitmap->Height(), kHeight);
    ExpectQuadrants(*bitmap, {kRed, kGreen, kBlue, kClear}, c.tolerance);
  }
}

// Writes the quadrant picture as HEIC through libheif, turned a quarter
// clockwise by its transformation box, with EXIF data saying the same again.
void WriteTurnedHeic(const fs::path& path) {
  heif_context* context = heif_context_alloc();
  heif_image* image = nullptr;
  ASSERT_EQ(heif_image_create(kWidth, kHeight, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image).code,
            heif_error_Ok);
  ASSERT_EQ(heif_image_add_plane(image, heif_channel_interleaved, kWidth, kHeight, 8).code, heif_error_Ok);
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t colour = QuadrantColour(x, y) >> 24 ? QuadrantColour(x, y) : 0xFFFFFFFFu;
      uint8_t* pixel = plane + y * stride + x * 3;
      pixel[0] = uint8_t(colour >> 16), pixel[1] = uint8_t(colour >> 8), pixel[2] = uint8_t(colour);
    }
  }
  heif_encoder* encoder = nullptr;
  ASSERT_EQ(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code, heif_error_Ok);
  heif_encoder_set_lossy_quality(encoder, 95);
  heif_encoding_options* options = heif_encoding_options_alloc();
  options->image_orientation = heif_orientation_rotate_90_cw;
  heif_image_handle* handle = nullptr;
  ASSERT_EQ(heif_context_encode_image(context, image, encoder, options, &handle).code, heif_error_Ok);
  // EXIF with Orientation 6 (turn a quarter clockwise), big-endian TIFF.
  const uint8_t exif[] = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3,
                          0,   0,   0, 1,  0, 6, 0, 0, 0, 0, 0,    0,    0, 0};
  ASSERT_EQ(heif_context_add_exif_metadata(context, handle, exif, int(sizeof exif)).code, heif_error_Ok);
  ASSERT_EQ(heif_context_write_to_file(context, path.c_str()).code, heif_error_Ok);
  heif_image_handle_release(handle);
  heif_encoding_options_free(options);
  heif_encoder_release(encoder);
  heif_image_release(image);
  heif_context_free(context);
}

// The HEIF box turns the picture once; the EXIF tag saying the same must not
// turn it a second time.
TEST(ModernFormats, HeifIsTurnedByItsOwnBoxesOnly) {
  test_pictures::TempFolder folder;
  WriteTurnedHeic(folder / "turned.heic");
  const auto bitmap = platform::DecodePicture(folder / "turned.heic");
  ASSERT_EQ(bitmap->Width(), kHeight);
  ASSERT_EQ(bitmap->Height(), kWidth);
  // A quarter turn clockwise: the left column comes on top.
  ExpectQuadrants(*bitmap, {kBlue, kRed, 0xFFFFFFFF, kGreen}, 24);
}

// The stored picture of the orientation tests: small, of odd sides, every
// pixel of its own colour, so that a wrong turn or mirror shows.
constexpr int kStoredWidth = 5, kStoredHeight = 3;
uint32_t StoredColour(int x, int y) { return 0xFF000080u | uint32_t(40 * x + 20) << 16 | uint32_t(60 * y + 30) << 8; }

// Where the pixel (x, y) of the upright picture comes from in the stored one,
// as the EXIF orientation table says (1: as stored, 6: turned a quarter
// clockwise, ...).
std::pair<int, int> StoredPlace(int orientation, int x, int y) {
  const int w = kStoredWidth, h = kStoredHeight;
  switch (orientation) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {y, h - 1 - x};
    case 7: return {w - 1 - y, h - 1 - x};
    case 8: return {w - 1 - y, x};
    default: return {x, y};
  }
}

// EXIF data (big-endian TIFF) holding one tag, Orientation.
std::vector<uint8_t> ExifOrientation(uint8_t orientation) {
  return {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0, 0, 0};
}

// Writes the stored picture as a lossless JPEG XL whose header says
// `orientation`, with an EXIF box saying the same again, as an encoder
// writes a camera's JPEG over.
void WriteOrientedJxl(const fs::path& path, int orientation) {
  const JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
  ASSERT_TRUE(encoder);
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = kStoredWidth;
  info.ysize = kStoredHeight;
  info.bits_per_sample = 8;
  info.num_color_channels = 3;
  info.uses_original_profile = JXL_TRUE;
  info.orientation = static_cast<JxlOrientation>(orientation);
  ASSERT_EQ(JxlEncoderUseBoxes(encoder.get()), JXL_ENC_SUCCESS);
  ASSERT_EQ(JxlEncoderSetBasicInfo(encoder.get(), &info), JXL_ENC_SUCCESS);
  JxlColorEncoding colour;
  JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
  ASSERT_EQ(JxlEncoderSetColorEncoding(encoder.get(), &colour), JXL_ENC_SUCCESS);
  std::vector<uint8_t> exif{0, 0, 0, 0};  // the TIFF header's offset, then the TIFF data
  for (uint8_t byte : ExifOrientation(uint8_t(orientation))) exif.push_back(byte);
  ASSERT_EQ(JxlEncoderAddBox(encoder.get(), "Exif", exif.data(), exif.size(), JXL_FALSE), JXL_ENC_SUCCESS);
  JxlEncoderCloseBoxes(encoder.get());
  JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
  ASSERT_EQ(JxlEncoderSetFrameLossless(settings, JXL_TRUE), JXL_ENC_SUCCESS);
  std::vector<uint8_t> pixels;
  for (int y = 0; y < kStoredHeight; ++y) {
    for (int x = 0; x < kStoredWidth; ++x) {
      const uint32_t c = StoredColour(x, y);
      pixels.insert(pixels.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  }
  const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  ASSERT_EQ(JxlEncoderAddImageFrame(settings, &format, pixels.data(), pixels.size()), JXL_ENC_SUCCESS);
  JxlEncoderCloseInput(encoder.get());
  std::vector<uint8_t> file(4096);
  uint8_t* next = file.data();
  size_t room = file.size();
  JxlEncoderStatus status;
  while ((status = JxlEncoderProcessOutput(encoder.get(), &next, &room)) == JXL_ENC_NEED_MORE_OUTPUT) {
    const size_t used = size_t(next - file.data());
    file.resize(file.size() * 2);
    next = file.data() + used;
    room = file.size() - used;
  }
  ASSERT_EQ(status, JXL_ENC_SUCCESS);
  file.resize(size_t(next - file.data()));
  test_pictures::WriteFileBytes(path, file);
}

// A JPEG XL is turned upright by its header's orientation, every pixel where
// the EXIF table puts it, and only once: its EXIF box, saying the same, does
// not turn it again.
TEST(ModernFormats, JxlIsTurnedByItsHeaderOnce) {
  test_pictures::TempFolder folder;
  for (int orientation = 1; orientation <= 8; ++orientation) {
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    const fs::path path = folder / ("turned" + std::to_string(orientation) + ".jxl");
    WriteOrientedJxl(path, orientation);
    const auto bitmap = platform::DecodePicture(path);
    const bool swapped = orientation >= 5;
    ASSERT_EQ(bitmap->Width(), swapped ? kStoredHeight : kStoredWidth);
    ASSERT_EQ(bitmap->Height(), swapped ? kStoredWidth : kStoredHeight);
    for (int y = 0; y < bitmap->Height(); ++y) {
      for (int x = 0; x < bitmap->Width(); ++x) {
        const auto [sx, sy] = StoredPlace(orientation, x, y);
        EXPECT_EQ(Hex(bitmap->Pixel(x, y)), Hex(StoredColour(sx, sy))) << "at " << x << "," << y;
      }
    }
  }
}

// A DNG holding only sensor data: a 2 × 2 colour filter pattern (red, green /
// green, blue) of 16-bit samples, left half lit under red filters only, right
// half under blue filters only.
// With `preview` (JPEG bytes of a kWidth × kHeight picture), a second
// directory holds it as the camera's preview.
void WriteSensorDng(const fs::path& path, int width, int height, uint16_t orientation,
                    const std::vector<uint8_t>& preview = {}) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(tiff, nullptr);
  const uint8_t dngVersion[4] = {1, 4, 0, 0};
  const uint16_t patternSize[2] = {2, 2};
  const uint8_t pattern[4] = {0, 1, 1, 2};
  const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const float neutral[3] = {1, 1, 1};
  const uint32_t white = 65535;
  TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CFA);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
  TIFFSetField(tiff, TIFFTAG_MAKE, "Test");
  TIFFSetField(tiff, TIFFTAG_MODEL, "Sensor");
  TIFFSetField(tiff, TIFFTAG_DNGVERSION, dngVersion);
  TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Test Sensor");
  TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, patternSize);
  TIFFSetField(tiff, TIFFTAG_CFAPATTERN, 4, pattern);
  TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, identity);
  TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
  TIFFSetField(tiff, TIFFTAG_WHITELEVEL, 1, &white);
  std::vector<uint16_t> row(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int filter = pattern[(y % 2) * 2 + x % 2];  // 0 red, 1 green, 2 blue
      row[size_t(x)] = filter == (x < width / 2 ? 0 : 2) ? 60000 : 0;
    }
    ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0), 1);
  }
  if (!preview.empty()) {
    ASSERT_EQ(TIFFWriteDirectory(tiff), 1);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kHeight);
    // The JPEG stream as it is, tables and all, in one strip.
    ASSERT_EQ(TIFFWriteRawStrip(tiff, 0, const_cast<uint8_t*>(preview.data()), tmsize_t(preview.size())),
              tmsize_t(preview.size()));
  }
  TIFFClose(tiff);
}

// The quadrant picture (its clear quadrant white) as a JPEG whose own EXIF
// tag says half a turn: a camera's preview is stored as the sensor lies, and
// its tag is not to be trusted.
std::vector<uint8_t> PreviewJpeg() {
  QImage image = QuadrantPicture();
  for (int y = kHeight / 2; y < kHeight; ++y) {
    for (int x = kWidth / 2; x < kWidth; ++x) image.setPixel(x, y, 0xFFFFFFFFu);
  }
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 95);
  std::vector<uint8_t> app1{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  for (uint8_t byte : ExifOrientation(3)) app1.push_back(byte);
  app1[2] = uint8_t((app1.size() - 2) >> 8), app1[3] = uint8_t(app1.size() - 2);
  std::vector<uint8_t> bytes(jpeg.begin(), jpeg.begin() + 2);  // start of image, then the EXIF block
  bytes.insert(bytes.end(), app1.begin(), app1.end());
  bytes.insert(bytes.end(), jpeg.begin() + 2, jpeg.end());
  return bytes;
}

uint32_t Channel(uint32_t colour, int shift) { return colour >> shift & 0xFF; }

// Without a preview the sensor data is developed at half size, upright as the
// file's orientation says.
TEST(ModernFormats, RawWithoutPreviewIsDevelopedAtHalfSize) {
  struct Case {
    uint16_t orientation;
    int width, height;
    bool redOnTop;  // else red on the left
  };
  test_pictures::TempFolder folder;
  for (const Case& c : {Case{1, 16, 12, false}, Case{6, 12, 16, true}}) {
    SCOPED_TRACE(c.orientation);
    const fs::path dng = folder / ("sensor" + std::to_string(c.orientation) + ".DNG");
    WriteSensorDng(dng, 32, 24, c.orientation);
    const auto bitmap = platform::DecodePicture(dng);
    ASSERT_EQ(bitmap->Width(), c.width);
    ASSERT_EQ(bitmap->Height(), c.height);
    const uint32_t red = c.redOnTop ? bitmap->Pixel(c.width / 2, 1) : bitmap->Pixel(1, c.height / 2);
    const uint32_t blue =
        c.redOnTop ? bitmap->Pixel(c.width / 2, c.height - 2) : bitmap->Pixel(c.width - 2, c.height / 2);
    EXPECT_GT(Channel(red, 16), Channel(red, 0) + 100) << Hex(red);
    EXPECT_GT(Channel(blue, 0), Channel(blue, 16) + 100) << Hex(blue);
    EXPECT_EQ(red >> 24, 0xFFu);
  }
}

// A RAW file that holds a full-size JPEG preview shows the preview, not its
// sensor data developed, upright as the RAW file's orientation says: turned
// once, the preview's own tag left aside.
TEST(ModernFormats, RawWithAPreviewShowsItUprightByTheRawsOrientation) {
  constexpr uint32_t kWhite = 0xFFFFFFFF;
  const struct {
    uint16_t orientation;
    std::array<uint32_t, 4> quadrants;  // upper left, upper right, lower left, lower right
  } cases[] = {
      {1, {kRed, kGreen, kBlue, kWhite}},
      {6, {kBlue, kRed, kWhite, kGreen}},  // a quarter turn clockwise: the left column on top
      {8, {kGreen, kWhite, kRed, kBlue}},  // a quarter turn the other way
  };
  test_pictures::TempFolder folder;
  const std::vector<uint8_t> preview = PreviewJpeg();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    const fs::path dng = folder / ("preview" + std::to_string(c.orientation) + ".dng");
    WriteSensorDng(dng, 32, 24, c.orientation, preview);
    const auto bitmap = platform::DecodePicture(dng);
    const bool swapped = c.orientation >= 5;
    ASSERT_EQ(bitmap->Width(), swapped ? kHeight : kWidth) << "the preview, not the sensor developed at 16 x 12";
    ASSERT_EQ(bitmap->Height(), swapped ? kWidth : kHeight);
    ExpectQuadrants(*bitmap, c.quadrants, 24);
  }
}

TEST(ModernFormats, RawFlipsMeanTheSameTurnsAsExifOrientations) {
  const int expected[8] = {1, 2, 4, 3, 5, 8, 6, 7};
  for (int flip = 0; flip < 8; ++flip) EXPECT_EQ(platform::OrientationOfRawFlip(flip), expected[flip]) << flip;
  EXPECT_EQ(platform::OrientationOfRawFlip(-1), 1);
}

// Cut short or not of the type at all: an error naming the file, never a
// crash or a picture made up.
TEST(ModernFormats, DamagedFilesGiveErrorsNamingThem) {
  test_pictures::TempFolder folder;
  const fs::path png = folder / "source.png";
  ASSERT_TRUE(QuadrantPicture().save(QString::fromStdString(png.string()), "PNG"));
  ASSERT_TRUE(QuadrantPicture().save(QString::fromStdString((folder / "whole.webp").string()), "WEBP", 100));
  WriteTurnedHeic(folder / "whole.heic");
  if (HasProgram("cjxl")) RunCommand("cjxl -d 0 " + png.string() + " " + (folder / "whole.jxl").string());
  WriteSensorDng(folder / "whole.dng", 32, 24, 1);
  for (const char* type : {"webp", "heic", "jxl", "dng"}) {
    const fs::path whole = folder / (std::string("whole.") + type);
    if (!fs::exists(whole)) continue;
    std::vector<uint8_t> bytes = test_pictures::ReadFileBytes(whole);
    bytes.resize(bytes.size() / 2);
    test_pictures::WriteFileBytes(folder / (std::string("half.") + type), bytes);
    test_pictures::WriteFileBytes(folder / (std::string("text.") + type), {'h', 'e', 'l', 'l', 'o', '\n'});
    for (const std::string& name : {std::string("half.") + type, std::string("text.") + type}) {
      try {
        platform::DecodePicture(folder / name);
        ADD_FAILURE() << name << " decoded";
      } catch (const platform::PictureError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with(name + ": ")) << error.what();
      }
    }
  }
}

}  // namespace

/*
 * These tests cover the decoder's public entry points. They check the fixed list of readable
 * extensions and the case-blind name check. They also check that DecodePicture picks its decoder
 * by extension alone, whatever the bytes hold. BMP, ICO and TIFF must round-trip exactly through
 * Qt's readers. Every failure must be a PictureError whose message starts with the file's name.
 */
#include "platform/picture_decoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/picture_error.h"
#include "test_picture_writer.h"

namespace {

namespace fs = std::filesystem;

TEST(PictureDecoder, ListsTheReadableExtensions) {
  const auto extensions = platform::ReadablePictureExtensions();
  // Comparing vectors makes the order count: the same twenty extensions in another order fail.
  EXPECT_EQ(std::vector<std::string_view>(extensions.begin(), extensions.end()),
            (std::vector<std::string_view>{"jpg",  "jpeg", "png", "bmp", "ico", "tif", "tiff", "webp", "heic", "heif",
                                           "avif", "jxl",  "dng", "cr2", "cr3", "nef", "arw",  "orf",  "rw2",  "raf"}));
}

TEST(PictureDecoder, TellsReadableNamesByExtensionWithoutRegardToCase) {
  // "x.y.jpg" shows that only the part after the last dot counts.
  for (const char* name : {"a.jpg", "B.JPG", "c.Jpeg", "d.Png", "e.bmp", "f.ICO", "g.tif", "h.TiFf", "x.y.jpg",
                           "i.WebP", "j.HEIC", "k.avif", "l.jxl", "m.CR3", "n.rw2"}) {
    EXPECT_TRUE(platform::IsReadablePictureName(name)) << name;
  }
  // "c.jpg.txt" is judged by its last extension and "b.jpe" by exact match. "jpg", ".jpg", "d."
  // and the empty name have no usable extension.
  for (const char* name : {"a.gif", "b.jpe", "c.jpg.txt", "jpg", ".jpg", "d.", "e.jp", "f.emf", ""}) {
    EXPECT_FALSE(platform::IsReadablePictureName(name)) << name;
  }
}

// The extension chooses the decoder, whatever the content.
TEST(PictureDecoder, ChoosesTheDecoderByExtension) {
  test_pictures::TempFolder folder;
  const fs::path png = fs::path(VANTREL_TEST_DATA) / "pngsuite" / "basn2c08.png";
  // An upper-case extension still selects the PNG decoder; this sample is 32 pixels wide.
  fs::copy_file(png, folder / "UPPER.PNG");
  EXPECT_EQ(platform::DecodePicture(folder / "UPPER.PNG")->Width(), 32);

  // PNG bytes under a .jpg name go to the JPEG decoder, which reports the first two bytes it found
  // instead of falling back to PNG.
  fs::copy_file(png, folder / "disguised.jpg");
  fs::copy_file(png, folder / "animated.gif");
  const std::pair<const char*, const char*> cases[] = {
      {"disguised.jpg", "disguised.jpg: not a JPEG file (starts with 0x89 0x50)"},
      {"animated.gif", "animated.gif: unknown picture type \".gif\""},
  };
  for (const auto& [name, message] : cases) {
    try {
      platform::DecodePicture(folder / name);
      ADD_FAILURE() << name << " decoded";
    } catch (const platform::PictureError& error) {
      // The whole message is compared, including the quoted extension with its dot.
      EXPECT_STREQ(error.what(), message);
    }
  }
}

// BMP, ICO and TIFF go through Qt's readers; pixels come back exactly, with
// straight alpha, and opaque formats get alpha 255.
TEST(PictureDecoder, QtFormatsRoundTrip) {
  struct Case {
    const char* name;
    const char* format;
    QImage::Format pixelFormat;
  };
  test_pictures::TempFolder folder;
  for (const Case& c :
       {Case{"opaque.bmp", "BMP", QImage::Format_RGB32}, Case{"clear.ico", "ICO", QImage::Format_ARGB32},
        Case{"clear.tif", "TIFF", QImage::Format_ARGB32}, Case{"opaque.tiff", "TIFF", QImage::Format_RGB32}}) {
    SCOPED_TRACE(c.name);
    const bool alpha = c.pixelFormat == QImage::Format_ARGB32;
    QImage image(16, 12, c.pixelFormat);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // With alpha, the left eight columns are opaque and the rest clear; opaque formats get 255
        // everywhere.
        const unsigned a = alpha ? (x < 8 ? 255u : 0u) : 255u;
        // Pixel (3, 2) gives alpha 255, red 48, green 40 and blue 5, that is 0xFF302805. The
        // largest values are 240, 220 and 26, so no channel overflows into the next.
        image.setPixel(x, y, (a << 24) | unsigned(x * 16) << 16 | unsigned(y * 20) << 8 | unsigned(x + y));
      }
    }
    ASSERT_TRUE(image.save(QString::fromStdString((folder / c.name).string()), c.format));
    const auto bitmap = platform::DecodePicture(folder / c.name);
    ASSERT_EQ(bitmap->Width(), 16);
    ASSERT_EQ(bitmap->Height(), 12);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        const uint32_t expected = image.pixel(x, y);
        // A clear pixel only has to come back with alpha 0.
        if (expected >> 24 == 0) {
          ASSERT_EQ(bitmap->Pixel(x, y) >> 24, 0u) << x << "," << y;  // colour of clear pixels is free
        } else {
          ASSERT_EQ(bitmap->Pixel(x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

TEST(PictureDecoder, QtFormatErrorsNameTheFile) {
  test_pictures::TempFolder folder;
  // Each file begins with its type's signature but holds nothing readable after it.
  test_pictures::WriteFileBytes(folder / "junk.bmp", {'B', 'M', 1, 2, 3});
  test_pictures::WriteFileBytes(folder / "junk.tiff", {'I', 'I', 42, 0, 8, 0, 0, 0});
  // absent.ico is never written, so a missing file must also fail with its name first.
  for (const char* name : {"junk.bmp", "junk.tiff", "absent.ico"}) {
    try {
      platform::DecodePicture(folder / name);
      ADD_FAILURE() << name << " decoded";
    } catch (const platform::PictureError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(std::string(name) + ": ")) << error.what();
    }
  }
}

}  // namespace

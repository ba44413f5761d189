// What the show's choices stand on in the platform layer: the natural name
// order, the date taken and description of a photo (EXIF), the caption's
// words, and the placements that fill an area (cover, blurred backdrop).
#include <gtest/gtest.h>
#include <libexif/exif-data.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/caption.h"
#include "platform/natural_order.h"
#include "platform/photo_facts.h"
#include "platform/raster/backdrop.h"
#include "test_picture_writer.h"

namespace {

namespace fs = std::filesystem;

TEST(NaturalOrder, SortsAsFileManagersDo) {
  // Numbers by value, digits before letters, case aside, and a space below
  // any letter or digit.
  const std::vector<std::string> expected = {"1.jpg",      "2.jpg",       "02.jpg",   "10.jpg",   "a.jpg",
                                             "B.jpg",      "img 100.jpg", "img2.jpg", "IMG3.jpg", "img10.jpg",
                                             "img10a.jpg", "img10b.jpg",  "z"};
  std::vector<std::string> names = expected;
  std::reverse(names.begin(), names.end());
  std::swap(names[2], names[7]);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return platform::NaturalLess(a, b); });
  EXPECT_EQ(names, expected);

  const struct {
    const char *a, *b;
    int sign;
  } cases[] = {
      {"2", "10", -1},
      {"photo9.png", "photo10.png", -1},
      {"a", "A", 1},  // equal but for case: bytes decide, so the order is total
      {"007", "7", 1},  // equal values: the longer run of zeros comes later
      {"x1y2", "x1y10", -1},
      {"99999999999999999999", "100000000000000000000", -1},  // beyond 64 bits
      {"abc", "abcd", -1},
      {"same", "same", 0},
      {"\xE7\x85\xA7", "a", 1},  // beyond ASCII: bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int got = platform::CompareNatural(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
    EXPECT_EQ(-platform::CompareNatural(c.b, c.a), got);
  }
}

TEST(CaptionParts, WordsAndTheirBits) {
  using platform::ParseCaptionParts;
  EXPECT_EQ(ParseCaptionParts("none"), 0u);
  EXPECT_EQ(ParseCaptionParts("name"), platform::kCaptionName);
  EXPECT_EQ(ParseCaptionParts("place,name,date"),
            platform::kCaptionName | platform::kCaptionDate | platform::kCaptionPlace);
  EXPECT_EQ(ParseCaptionParts("name,date,description,place"), platform::kAllCaptionParts);
  for (const char* bad : {"", "Name", "name,", ",name", "name,,date", "none,name", "title"}) {
    EXPECT_FALSE(ParseCaptionParts(bad)) << bad;
  }
  EXPECT_EQ(platform::CaptionPartsText(platform::kCaptionPlace | platform::kCaptionName), "name,place");
  EXPECT_EQ(platform::CaptionPartsText(0), "none");
}

TEST(PhotoFacts, ExifDateTimesAndTheirCalendar) {
  const auto taken = platform::ParseExifDateTime("2021:05:04 10:20:30");
  ASSERT_TRUE(taken);
  const platform::WallDate d = platform::ToWallDate(*taken);
  EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute, d.second}),
            std::vector<int>({2021, 5, 4, 10, 20, 30}));
  EXPECT_LT(*platform::ParseExifDateTime("1999:12:31 23:59:59"), *platform::ParseExifDateTime("2000:01:01 00:00:00"));
  EXPECT_EQ(*platform::ParseExifDateTime("2024:03:01 00:00:00") - *platform::ParseExifDateTime("2024:02:28 00:00:00"),
            2 * 86400);  // a leap year
  for (const char* bad : {"", "0000:00:00 00:00:00", "2021-05-04 10:20:30", "2021:13:04 10:20:30",
                          "2021:05:04 24:00:00", "    :  :     :  :  ", "2021:05:04"}) {
    EXPECT_FALSE(platform::ParseExifDateTime(bad)) << bad;
  }
}

struct ExifFree {
  void operator()(ExifData* d) const { exif_data_unref(d); }
};

// Adds an entry of `format` holding `bytes` (components counted in bytes
// for ASCII and UNDEFINED and BYTE).
void AddEntry(ExifData* data, ExifIfd ifd, ExifTag tag, ExifFormat format, const std::string& bytes) {
  ExifEntry* entry = exif_entry_new();
  entry->tag = tag;
  entry->format = format;
  entry->components = bytes.size();
  entry->size = static_cast<unsigned int>(bytes.size());
  entry->data = static_cast<unsigned char*>(std::malloc(bytes.size()));  // freed by libexif's allocator (free)
  std::memcpy(entry->data, bytes.data(), bytes.size());
  exif_content_add_entry(data->ifd[ifd], entry);
  exif_entry_unref(entry);
}

// A small JPEG whose EXIF block the test writes with libexif.
fs::path JpegWithTags(const test_pictures::TempFolder& folder, const std::string& name,
                      const std::function<void(ExifData*)>& tags) {
  std::unique_ptr<ExifData, ExifFree> data(exif_data_new());
  exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);
  tags(data.get());
  unsigned char* saved = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data.get(), &saved, &size);
  const std::vector<uint8_t> block(saved, saved + size);
  std::free(saved);

  const fs::path plain = folder / ("plain_" + name);
  test_pictures::JpegRecipe recipe;
  recipe.width = 4;
  recipe.height = 2;
  recipe.pixels.assign(4 * 2 * 3, 128);
  test_pictures::WriteJpeg(plain, recipe);
  const std::vector<uint8_t> plainBytes = test_pictures::ReadFileBytes(plain);
  const size_t length = block.size() + 2;
  std::vector<uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length & 0xFF)};
  bytes.insert(bytes.end(), block.begin(), block.end());
  bytes.insert(bytes.end(), plainBytes.begin() + 2, plainBytes.end());
  const fs::path file = folder / name;
  test_pictures::WriteFileBytes(file, bytes);
  return file;
}

std::string Utf16Le(const std::u16string& text) {
  std::string out;
  for (const char16_t c : text) out += {char(c & 0xFF), char(c >> 8)};
  return out + std::string(2, '\0');
}

TEST(PhotoFacts, DateTakenAndDescriptionFromExifElseTheFile) {
  test_pictures::TempFolder folder;
  const fs::path dated = JpegWithTags(folder, "dated.jpg", [](ExifData* d) {
    AddEntry(d, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_FORMAT_ASCII,
             std::string("2019:07:14 08:30:00\0", 20));
    AddEntry(d, EXIF_IFD_0, EXIF_TAG_IMAGE_DESCRIPTION, EXIF_FORMAT_ASCII, std::string("  On the pier  \0", 16));
  });
  EXPECT_EQ(platform::DateTaken(dated), platform::ParseExifDateTime("2019:07:14 08:30:00"));
  EXPECT_EQ(platform::PhotoDescription(dated), "On the pier");

  // Without DateTimeOriginal (or with an unset one) the file's time counts.
  const fs::path unset = JpegWithTags(folder, "unset.jpg", [](ExifData* d) {
    AddEntry(d, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, EXIF_FORMAT_ASCII,
             std::string("0000:00:00 00:00:00\0", 20));
    AddEntry(d, EXIF_IFD_0, EXIF_TAG_XP_COMMENT, EXIF_FORMAT_BYTE, Utf16Le(u"海边 sunset"));
  });
  std::tm local{};
  local.tm_year = 2005 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 6;
  local.tm_hour = 7;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const struct utimbuf times { when, when };
  ASSERT_EQ(::utime(unset.c_str(), &times), 0);
  EXPECT_EQ(platform::DateTaken(unset), platform::ParseExifDateTime("2005:03:06 07:00:00"));
  EXPECT_EQ(platform::PhotoDescription(unset), "海边 sunset");

  const fs::path commented = JpegWithTags(folder, "commented.jpg", [](ExifData* d) {
    AddEntry(d, EXIF_IFD_EXIF, EXIF_TAG_USER_COMMENT, EXIF_FORMAT_UNDEFINED, std::string("ASCII\0\0\0Birthday", 16));
  });
  EXPECT_EQ(platform::PhotoDescription(commented), "Birthday");

  EXPECT_FALSE(platform::DateTaken(folder / "missing.jpg"));
  EXPECT_EQ(platform::PhotoDescription(folder / "missing.jpg"), "");
}

TEST(FillPlacements, CoverRectReachesEveryEdgeAndKeepsTheShape) {
  const struct {
    int areaW, areaH, picW, picH;
    raster::Rect expected;
  } cases[] = {
      {160, 96, 48, 96, {0, -112, 160, 208}},  // portrait: cut at top and bottom
      {160, 96, 400, 100, {-112, 0, 272, 96}},  // panorama: cut at the sides
      {160, 96, 320, 192, {0, 0, 160, 96}},  // the same shape: exactly the area
      {160, 96, 1, 1, {0, -32, 160, 128}},  // scaled up as far as it takes
      {0, 96, 10, 10, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.picW) + "x" + std::to_string(c.picH));
    const raster::Rect r = raster::CoverRect(c.areaW, c.areaH, c.picW, c.picH);
    EXPECT_EQ(r, c.expected);
  }
}

TEST(FillPlacements, BlurKeepsFlatColoursAndSpreadsEdges) {
  raster::Bitmap flat(64, 40);
  flat.Fill(0xFF336699u);
  raster::BoxBlur(flat, 5, 2);
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 39}, {31, 20}}) EXPECT_EQ(flat.Pixel(x, y) & 0xFFFFFF, 0x336699u);

  // Left half white, right half black: the blur makes a ramp across the
  // middle, leaves the far edges as they were, and darkens when asked.
  raster::Bitmap halves(64, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 64; ++x) halves.SetPixel(x, y, x < 32 ? 0xFFFFFFFFu : 0xFF000000u);
  }
  raster::BoxBlur(halves, 4, 2, 128);
  const auto green = [&](int x) { return int((halves.Pixel(x, 4) >> 8) & 0xFF); };
  EXPECT_NEAR(green(0), 128, 2);
  EXPECT_EQ(green(63), 0);
  EXPECT_GT(green(30), green(33));
  EXPECT_GT(green(33), 0);
  EXPECT_LT(green(30), 128);
  for (int x = 1; x < 64; ++x) EXPECT_LE(green(x), green(x - 1)) << x;
}

}  // namespace

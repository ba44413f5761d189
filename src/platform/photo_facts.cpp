/*
 * Gets a photo's date taken and its description from its EXIF block, with the file's modification
 * time as the fallback date. Dates are WallSeconds: the wall-clock fields counted as seconds from
 * 1970-01-01 as if they were UTC. FromFields builds them and ToWallDate splits them again. EXIF
 * text is trimmed, and UTF-16 text is converted to UTF-8. Each public function reads the EXIF
 * block anew through ReadExifData.
 */
#include "platform/photo_facts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/exif_block.h"

namespace platform {
namespace {

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day last, so January and February belong to
  // the year before.
  y -= m <= 2;
  // An era is 400 years of 146097 days. The subtraction makes the division round down for negative
  // years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the year counted from 1 March: 1 March (m=3, d=1) gives (153·0+2)/5 + 1 − 1 = 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The subtraction makes 1970-01-01 day 0: that date gives era 4, doe 135080, and 4·146097 +
  // 135080 = 719468.
  return era * 146097 + doe - 719468;
}

WallSeconds FromFields(int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s) {
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

std::optional<WallSeconds> ModificationTime(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  std::tm local{};
  // The modification time is split into the local time zone's fields, so it counts on the same
  // wall-clock scale as an EXIF date.
  if (::localtime_r(&status.st_mtime, &local) == nullptr) return std::nullopt;
  return FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

const ExifEntry* Entry(const ExifData* data, ExifIfd ifd, ExifTag tag) {
  const ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
  // Entries without data are treated as absent.
  return entry != nullptr && entry->data != nullptr && entry->size > 0 ? entry : nullptr;
}

std::string Trimmed(std::string text) {
  // NUL counts as blank, so zero bytes padding the end of a field are removed.
  const auto blank = [](char c) { return c == ' ' || c == '\0' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  return std::string(first, text.end());
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 code units (surrogate pairs joined, lone halves dropped) as UTF-8.
std::string FromUtf16(const unsigned char* bytes, size_t size, bool bigEndian) {
  std::string out;
  // An odd last byte is ignored, and a zero code unit ends the text.
  for (size_t i = 0; i + 1 < size; i += 2) {
    uint32_t c = bigEndian ? (uint32_t(bytes[i]) << 8 | bytes[i + 1]) : (uint32_t(bytes[i + 1]) << 8 | bytes[i]);
    if (c == 0) break;
    // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
    // (0x3D<<10) + 0x200 = 0x1F600. A high surrogate without a valid low one after it is skipped.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < size) {
      const uint32_t low =
          bigEndian ? (uint32_t(bytes[i + 2]) << 8 | bytes[i + 3]) : (uint32_t(bytes[i + 3]) << 8 | bytes[i + 2]);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
      }
      continue;
    }
    // A low surrogate on its own is dropped.
    if (c >= 0xD800 && c < 0xE000) continue;
    AppendUtf8(out, c);
  }
  return out;
}

std::string Ascii(const ExifEntry* entry) {
  if (entry == nullptr) return {};
  // The text stops at the first NUL or at the entry's size, whichever comes first, so a field with
  // no terminator is not read past its data.
  return Trimmed(std::string(reinterpret_cast<const char*>(entry->data),
                             strnlen(reinterpret_cast<const char*>(entry->data), entry->size)));
}

// XPComment: UTF-16, little-endian whatever the block's byte order.
std::string XpComment(const ExifData* data) {
  const ExifEntry* entry = Entry(data, EXIF_IFD_0, EXIF_TAG_XP_COMMENT);
  return entry == nullptr ? std::string() : Trimmed(FromUtf16(entry->data, entry->size, false));
}

// UserComment: an 8-byte name of the character code, then the text.
std::string UserComment(const ExifData* data) {
  const ExifEntry* entry = Entry(data, EXIF_IFD_EXIF, EXIF_TAG_USER_COMMENT);
  if (entry == nullptr || entry->size <= 8) return {};
  const unsigned char* text = entry->data + 8;
  const size_t size = entry->size - 8;
  // UNICODE text follows the block's byte order, where Motorola means big-endian.
  if (std::memcmp(entry->data, "UNICODE\0", 8) == 0) {
    return Trimmed(
        FromUtf16(text, size, exif_data_get_byte_order(const_cast<ExifData*>(data)) == EXIF_BYTE_ORDER_MOTOROLA));
  }
  // An all-zero code name is read as ASCII.
  if (std::memcmp(entry->data, "ASCII\0\0\0", 8) == 0 || std::memcmp(entry->data, "\0\0\0\0\0\0\0\0", 8) == 0) {
    return Trimmed(
        std::string(reinterpret_cast<const char*>(text), strnlen(reinterpret_cast<const char*>(text), size)));
  }
  return {};  // JIS or another code this reader does not know
}

}  // namespace

std::optional<WallSeconds> ParseExifDateTime(std::string_view text) {
  // The text must have the form YYYY:MM:DD HH:MM:SS. Characters after the first 19 are ignored.
  if (text.size() < 19) return std::nullopt;
  int64_t f[6] = {};
  const size_t starts[6] = {0, 5, 8, 11, 14, 17}, lengths[6] = {4, 2, 2, 2, 2, 2};
  for (int k = 0; k < 6; ++k) {
    for (size_t i = starts[k]; i < starts[k] + lengths[k]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      f[k] = f[k] * 10 + (text[i] - '0');
    }
  }
  if (text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
  // Only the ranges of the fields are checked. A year of 0, as in an all-zero date, is rejected.
  if (f[0] < 1 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > 31 || f[3] > 23 || f[4] > 59 || f[5] > 60) {
    return std::nullopt;
  }
  return FromFields(f[0], f[1], f[2], f[3], f[4], f[5]);
}

WallDate ToWallDate(WallSeconds seconds) {
  // Integer division truncates toward zero, so a negative time is moved back a day to keep rest in
  // 0..86399: −1 gives day −1 and rest 86399.
  int64_t days = seconds / 86400, rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // The inverse of DaysFromCivil.
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // Months were counted from March, so mp 10 and 11 are January and February.
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the civil year after the March-based year.
  const int64_t y = yoe + era * 400 + (m <= 2);
  return {int(y), int(m), int(d), int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
}

std::optional<WallSeconds> DateTaken(const std::filesystem::path& path) {
  if (const ExifDataPtr data = ReadExifData(path)) {
    const std::string text = Ascii(Entry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL));
    // A missing or malformed DateTimeOriginal falls back to the modification time. The result is
    // empty only when that cannot be read either.
    if (const std::optional<WallSeconds> taken = ParseExifDateTime(text)) return taken;
  }
  return ModificationTime(path);
}

std::string PhotoDescription(const std::filesystem::path& path) {
  const ExifDataPtr data = ReadExifData(path);
  if (!data) return {};
  std::string text = Ascii(Entry(data.get(), EXIF_IFD_0, EXIF_TAG_IMAGE_DESCRIPTION));
  // The first non-empty text after trimming wins: ImageDescription, then XPComment, then
  // UserComment.
  if (text.empty()) text = XpComment(data.get());
  if (text.empty()) text = UserComment(data.get());
  return text;
}

}  // namespace platform

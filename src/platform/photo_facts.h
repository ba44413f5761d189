#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A wall-clock time without a zone, in seconds from 1970-01-01 00:00 of the
// same clock: cameras write the local time they were set to, and a file's
// modification time is read in the local zone, so that both sort together.
using WallSeconds = int64_t;

// When a photo was taken: EXIF DateTimeOriginal, else the file's
// modification time; none when neither can be read.
std::optional<WallSeconds> DateTaken(const std::filesystem::path& path);

// The photo's own description, UTF-8: EXIF ImageDescription, else XPComment,
// else UserComment; empty when it has none (or only blanks).
std::string PhotoDescription(const std::filesystem::path& path);

// "YYYY:MM:DD HH:MM:SS" as EXIF writes it; none for anything else (the
// "0000:00:00 00:00:00" of an unset clock included).
std::optional<WallSeconds> ParseExifDateTime(std::string_view text);

// The calendar fields of a wall-clock time.
struct WallDate {
  int year, month, day, hour, minute, second;
};
WallDate ToWallDate(WallSeconds seconds);

}  // namespace platform

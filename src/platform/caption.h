#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a photo's caption may tell, any of them together.
enum CaptionPart : uint32_t {
  kCaptionName = 1,  // the file name
  kCaptionDate = 2,  // the date taken, in the locale's short format
  kCaptionDescription = 4,  // the photo's own description
  kCaptionPlace = 8,  // its place in the folder, "3 / 12"
};
inline constexpr uint32_t kAllCaptionParts = kCaptionName | kCaptionDate | kCaptionDescription | kCaptionPlace;

// Where a caption stands in the picture.
enum class CaptionPosition { Bottom = 0, Top = 1 };

// The caption of the photo file `path`, the `place`-th (from 1) of `count`:
// the parts asked for, in the order above, joined by "  ·  "; parts the
// photo has nothing for are left out. Empty when there is nothing to tell.
std::string CaptionText(uint32_t parts, const std::filesystem::path& path, int place, int count);

// "name,date,description,place" in any order and number, or "none" (0);
// none for an unknown or empty word.
std::optional<uint32_t> ParseCaptionParts(std::string_view text);
// The same words, comma-separated; "none" for 0.
std::string CaptionPartsText(uint32_t parts);

}  // namespace platform

/*
 * Builds a photo's caption from a bit mask of the parts asked for, and turns such a mask to and
 * from its comma-separated words. CaptionText gets the date and description from the photo-facts
 * functions, formats the date in the current Qt locale and joins the parts that have something to
 * show. ParseCaptionParts and CaptionPartsText both walk kPartNames.
 */
#include "platform/caption.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <vector>

#include "platform/photo_facts.h"

namespace platform {
namespace {

struct PartName {
  CaptionPart part;
  std::string_view word;
};
// The order of this table is the order in which CaptionPartsText writes its words.
constexpr PartName kPartNames[] = {
    {kCaptionName, "name"}, {kCaptionDate, "date"}, {kCaptionDescription, "description"}, {kCaptionPlace, "place"}};

std::string ShortDate(WallSeconds seconds) {
  const WallDate d = ToWallDate(seconds);
  const QDateTime time(QDate(d.year, d.month, d.day), QTime(d.hour, d.minute, d.second));
  return QLocale().toString(time, QLocale::ShortFormat).toStdString();
}

}  // namespace

std::string CaptionText(uint32_t parts, const std::filesystem::path& path, int place, int count) {
  std::vector<std::string> told;
  if (parts & kCaptionName) told.push_back(path.filename().string());
  if (parts & kCaptionDate) {
    if (const std::optional<WallSeconds> taken = DateTaken(path)) told.push_back(ShortDate(*taken));
  }
  if (parts & kCaptionDescription) {
    std::string description = PhotoDescription(path);
    if (!description.empty()) told.push_back(std::move(description));
  }
  if ((parts & kCaptionPlace) && place > 0 && count > 0) {
    told.push_back(std::to_string(place) + " / " + std::to_string(count));
  }
  std::string text;
  // The separator goes only between parts: ["a.jpg", "3 / 12"] gives "a.jpg  ·  3 / 12", and an
  // empty list gives "".
  for (const std::string& part : told) text += (text.empty() ? "" : "  \u00B7  ") + part;
  return text;
}

std::optional<uint32_t> ParseCaptionParts(std::string_view text) {
  if (text == "none") return 0u;
  uint32_t parts = 0;
  while (true) {
    const size_t comma = text.find(',');
    // An empty word, as between two commas or in an empty text, matches no name and rejects the
    // whole text. A word given twice only sets its bit again.
    const std::string_view word = text.substr(0, comma);
    bool known = false;
    for (const PartName& p : kPartNames) {
      if (word == p.word) {
        parts |= p.part;
        known = true;
      }
    }
    if (!known) return std::nullopt;
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

std::string CaptionPartsText(uint32_t parts) {
  std::string text;
  for (const PartName& p : kPartNames) {
    if (parts & p.part) text += (text.empty() ? "" : ",") + std::string(p.word);
  }
  // Both 0 and a mask holding only bits outside the four parts give "none".
  return text.empty() ? "none" : text;
}

}  // namespace platform

/*
 * Finds the picture files of a folder and puts them in the order they play. ListPhotos walks the
 * folder, and its sub-folders when asked, keeping visible regular files whose names are readable
 * pictures, and sorts them by their paths below the folder. OrderPhotos then reorders that
 * name-ordered list by date, by a shuffle or by random draws, every draw coming from one generator
 * seeded from the given seed.
 */
#include "export/photo_list.h"

#include <algorithm>
#include <system_error>

#include "export/export_error.h"
#include "platform/natural_order.h"
#include "platform/photo_facts.h"
#include "platform/picture_decoder.h"
#include "platform/raster/random.h"

namespace video_export {

namespace fs = std::filesystem;

namespace {

// Only the last path component is tested; files inside a hidden folder are kept out because
// Collect never enters that folder.
bool Hidden(const fs::path& p) { return p.filename().string().starts_with('.'); }

bool IsPhoto(const fs::directory_entry& entry) {
  // An error while checking the type makes is_regular_file return false, so that entry is dropped
  // instead of stopping the walk.
  std::error_code ec;
  return entry.is_regular_file(ec) && !Hidden(entry.path()) &&
         platform::IsReadablePictureName(entry.path().filename().string());
}

template <typename Iterator>
std::vector<fs::path> Collect(Iterator it, std::error_code& ec) {
  std::vector<fs::path> photos;
  // increment(ec) reports errors instead of throwing; the first error ends the walk and stays in
  // ec for ListPhotos to report.
  for (; !ec && it != Iterator(); it.increment(ec)) {
    if constexpr (std::is_same_v<Iterator, fs::recursive_directory_iterator>) {
      // A hidden folder is not entered and its own entry is passed over; a hidden file falls
      // through to IsPhoto, which rejects it.
      if (Hidden(it->path()) && it->is_directory()) {
        it.disable_recursion_pending();
        continue;
      }
    }
    if (IsPhoto(*it)) photos.push_back(it->path());
  }
  return photos;
}

}  // namespace

std::vector<fs::path> ListPhotos(const fs::path& folder, bool recursive) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw ExportError("'" + folder.string() + "' is not a folder");
  // Folders that cannot be opened for lack of permission are skipped instead of failing the whole
  // listing.
  const auto options = fs::directory_options::skip_permission_denied;
  std::vector<fs::path> photos = recursive ? Collect(fs::recursive_directory_iterator(folder, options, ec), ec)
                                           : Collect(fs::directory_iterator(folder, options, ec), ec);
  if (ec) throw ExportError("cannot read the folder '" + folder.string() + "': " + ec.message());
  // Every path begins with the folder's text, so only what follows it is compared: "/p/2.jpg" and
  // "/p/10.jpg" compare as "/2.jpg" and "/10.jpg", and 2 comes first.
  const size_t below = folder.string().size();
  std::sort(photos.begin(), photos.end(), [below](const fs::path& a, const fs::path& b) {
    return platform::NaturalLess(std::string_view(a.native()).substr(below),
                                 std::string_view(b.native()).substr(below));
  });
  return photos;
}

namespace {

// The seed's bits mixed (MurmurHash3's finaliser), so that nearby seeds
// (1, 2, 3...) start the generator far apart and give unrelated orders.
uint32_t Mixed(uint32_t seed) {
  seed ^= seed >> 16;
  seed *= 0x85EBCA6Bu;
  seed ^= seed >> 13;
  seed *= 0xC2B2AE35u;
  return seed ^ (seed >> 16);
}

}  // namespace

std::vector<fs::path> OrderPhotos(std::vector<fs::path> listed, PhotoOrder order, uint32_t seed) {
  // The generator is built for every order, but only Shuffle and Random draw from it.
  raster::TPinnedRandom random(Mixed(seed));
  const auto count = static_cast<int32_t>(listed.size());
  switch (order) {
    case PhotoOrder::Name: break;
    case PhotoOrder::Date: {
      std::vector<std::pair<platform::WallSeconds, fs::path>> dated;
      dated.reserve(listed.size());
      for (fs::path& path : listed) {
        const std::optional<platform::WallSeconds> taken = platform::DateTaken(path);
        dated.emplace_back(taken.value_or(INT64_MAX), std::move(path));  // undated ones last
      }
      // The stable sort keeps the incoming name order among photos with equal dates and among the
      // undated ones.
      std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (size_t i = 0; i < dated.size(); ++i) listed[i] = std::move(dated[i].second);
      break;
    }
    case PhotoOrder::Shuffle:
      // Each position, from the last down to 1, swaps with one drawn from 0..i, so every photo
      // appears exactly once.
      for (int32_t i = count - 1; i > 0; --i) std::swap(listed[size_t(i)], listed[size_t(random.Random(i + 1))]);
      break;
    case PhotoOrder::Random: {
      std::vector<fs::path> drawn;
      drawn.reserve(listed.size());
      int32_t previous = -1;
      for (int32_t k = 0; k < count; ++k) {
        // Paths are copied, not moved, because one path can be drawn many times. Only a repeat of
        // the previous draw is redrawn, and a single photo keeps its one draw; an empty list gives
        // an empty result.
        int32_t index = random.Random(count);
        while (count > 1 && index == previous) index = random.Random(count);
        drawn.push_back(listed[size_t(index)]);
        previous = index;
      }
      return drawn;
    }
  }
  return listed;
}

}  // namespace video_export

#pragma once
#include <filesystem>
#include <vector>

#include "export/export_settings.h"

namespace video_export {

// The picture files of a folder (and of its sub-folders when `recursive`),
// in natural name order of their paths below the folder ("2" before "10").
// Hidden files and folders (dot-names) are left out. Throws ExportError when
// the folder cannot be read.
std::vector<std::filesystem::path> ListPhotos(const std::filesystem::path& folder, bool recursive);

// The photos of `listed` (in name order) in the order they play: as they
// are, by date taken, shuffled (each once), or as many random draws as there
// are photos, none the same as the one before. Random and shuffle draw from
// a generator started at `seed`, so that one seed gives one order.
std::vector<std::filesystem::path> OrderPhotos(std::vector<std::filesystem::path> listed, PhotoOrder order,
                                               uint32_t seed);

}  // namespace video_export

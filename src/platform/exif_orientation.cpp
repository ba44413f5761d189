/*
 * Reads the EXIF Orientation of a picture file, giving 1 when there is no EXIF block, no usable
 * SHORT tag, or a value outside 1 to 8.
 */
#include "platform/exif_orientation.h"

#include "platform/exif_block.h"

namespace platform {

int ReadExifOrientation(const std::filesystem::path& path) {
  const ExifDataPtr data = ReadExifData(path);
  if (!data) return 1;
  const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (entry == nullptr || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->data == nullptr ||
      entry->size < 2) {
    return 1;
  }
  const int value = exif_get_short(entry->data, exif_data_get_byte_order(data.get()));
  return value >= 1 && value <= 8 ? value : 1;
}

}  // namespace platform

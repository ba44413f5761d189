#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A picture file that could not be decoded. The message names the file and
// the cause, e.g. "photo.jpg: not a JPEG file (starts with 0x89 0x50)"; both
// are kept apart too, for the interface to put the cause in its language.
class PictureError : public std::runtime_error {
 public:
  PictureError(const std::string& fileName, const std::string& cause)
      : std::runtime_error(fileName + ": " + cause), fileName_(fileName), cause_(cause) {}
  const std::string& FileName() const { return fileName_; }
  const std::string& Cause() const { return cause_; }

 private:
  std::string fileName_, cause_;
};

}  // namespace platform

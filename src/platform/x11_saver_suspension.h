#pragma once
#include <memory>

namespace platform {

// The X server's own screen saver held off (the XScreenSaver extension's
// suspend) for as long as the object lives, on a connection of its own to
// the display $DISPLAY names. The server cancels a suspension when the
// client that asked for it goes, so even a crash cannot leave the saver off.
class TX11SaverSuspension {
 public:
  // Suspends the saver; null when there is no X server or it lacks the
  // extension (Wayland, a headless run).
  static std::unique_ptr<TX11SaverSuspension> Begin();
  ~TX11SaverSuspension();
  TX11SaverSuspension(const TX11SaverSuspension&) = delete;
  TX11SaverSuspension& operator=(const TX11SaverSuspension&) = delete;

 private:
  struct TDisplay;
  explicit TX11SaverSuspension(std::unique_ptr<TDisplay> display);
  std::unique_ptr<TDisplay> display_;
};

}  // namespace platform

/*
 * Holds off the X server's screen saver through the XScreenSaver extension for the life of one
 * object. Begin opens a private connection, checks the extension's version and suspends; the
 * destructor lifts the suspension, and the owned TDisplay then closes the connection.
 */
#include "platform/x11_saver_suspension.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>

namespace platform {

struct TX11SaverSuspension::TDisplay {
  explicit TDisplay(Display* opened) : connection(opened) {}
  ~TDisplay() { XCloseDisplay(connection); }
  TDisplay(const TDisplay&) = delete;
  TDisplay& operator=(const TDisplay&) = delete;
  Display* connection;
};

std::unique_ptr<TX11SaverSuspension> TX11SaverSuspension::Begin() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return nullptr;
  Display* opened = XOpenDisplay(name);
  if (!opened) return nullptr;
  // Once the connection is owned here, each early return below closes it.
  auto display = std::make_unique<TDisplay>(opened);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // Suspend came with version 1.1 of the extension.
  if (!XScreenSaverQueryExtension(opened, &eventBase, &errorBase) ||
      !XScreenSaverQueryVersion(opened, &major, &minor) || (major == 1 && minor < 1) || major < 1) {
    return nullptr;
  }
  XScreenSaverSuspend(opened, True);
  // XSync waits until the server has handled the request, so the suspension is in force when Begin
  // returns.
  XSync(opened, False);
  return std::unique_ptr<TX11SaverSuspension>(new TX11SaverSuspension(std::move(display)));
}

TX11SaverSuspension::TX11SaverSuspension(std::unique_ptr<TDisplay> display) : display_(std::move(display)) {}

TX11SaverSuspension::~TX11SaverSuspension() {
  // display_ is set by the only constructor, which only Begin calls with a live connection.
  XScreenSaverSuspend(display_->connection, False);
  XSync(display_->connection, False);
}

}  // namespace platform

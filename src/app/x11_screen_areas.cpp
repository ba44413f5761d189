#include "app/x11_screen_areas.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace app {
namespace {

// The extension is asked in its wire protocol: two requests without
// parameters are all that is needed, and its client library is not
// otherwise used.
xcb_extension_t gXinerama = {"XINERAMA", 0};
constexpr uint8_t kIsActive = 4, kQueryScreens = 5;
constexpr size_t kReplyHeaderBytes = 32, kScreenInfoBytes = 8;

struct TFree {
  void operator()(void* p) const { std::free(p); }
};
using TReply = std::unique_ptr<uint8_t, TFree>;

struct TDisconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// Sends request `minor` of the extension, which has no parameters, and
// waits for its reply; null on an error.
TReply Ask(xcb_connection_t* c, uint8_t minor) {
  uint8_t request[4] = {0, minor, 1, 0};  // opcodes and length are filled in by xcb
  iovec parts[4] = {};
  parts[2].iov_base = request;
  parts[2].iov_len = sizeof request;
  const xcb_protocol_request_t what{2, &gXinerama, minor, 0};
  const unsigned int sequence = xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &what);
  if (sequence == 0) return nullptr;
  xcb_generic_error_t* error = nullptr;
  TReply reply(static_cast<uint8_t*>(xcb_wait_for_reply(c, sequence, &error)));
  std::free(error);
  return reply;
}

template <class T>
T At(const uint8_t* bytes, size_t offset) {
  T value{};
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

std::vector<QRect> XineramaScreens(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &gXinerama);
  if (extension == nullptr || !extension->present) return {};
  const TReply active = Ask(c, kIsActive);
  if (!active || At<uint32_t>(active.get(), 8) == 0) return {};
  const TReply screens = Ask(c, kQueryScreens);
  if (!screens) return {};
  // The reply's length counts 4-byte units after its 32-byte header.
  const size_t extraBytes = size_t(At<uint32_t>(screens.get(), 4)) * 4;
  const size_t count = std::min<size_t>(At<uint32_t>(screens.get(), 8), extraBytes / kScreenInfoBytes);
  std::vector<QRect> areas;
  for (size_t i = 0; i < count; ++i) {
    const size_t info = kReplyHeaderBytes + i * kScreenInfoBytes;
    areas.emplace_back(At<int16_t>(screens.get(), info), At<int16_t>(screens.get(), info + 2),
                       At<uint16_t>(screens.get(), info + 4), At<uint16_t>(screens.get(), info + 6));
  }
  return areas;
}

}  // namespace

std::vector<QRect> X11ScreenAreas(const QByteArray& display) {
  int screenNumber = 0;
  const std::unique_ptr<xcb_connection_t, TDisconnect> c(
      xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber));
  if (xcb_connection_has_error(c.get())) return {};
  std::vector<QRect> areas = XineramaScreens(c.get());
  if (!areas.empty()) return areas;
  xcb_screen_iterator_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
  for (int i = 0; root.rem && i < screenNumber; ++i) xcb_screen_next(&root);
  if (root.rem) areas.emplace_back(0, 0, root.data->width_in_pixels, root.data->height_in_pixels);
  return areas;
}

}  // namespace app

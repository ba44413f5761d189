// Two screens side by side on one X server: the RandR monitors of a wide
// screen, which Qt reads as its screens when it starts. Xvfb's screens
// joined by Xinerama are not seen as one desktop by Qt (each is a display
// screen of its own at 0,0), so the desktop tests split one screen instead.
// The requests are written out here: only the core xcb headers are present.
#pragma once

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

namespace randr {

inline xcb_extension_t& Extension() {
  static xcb_extension_t extension = {"RANDR", 0};
  return extension;
}

// Sends one RandR request of `words` 32-bit words (its first word, opcode and
// length, filled in by xcb) and returns its sequence number.
inline unsigned Send(xcb_connection_t* c, uint8_t opcode, std::vector<uint32_t> words, bool hasReply) {
  iovec parts[3] = {};
  parts[2].iov_base = words.data();
  parts[2].iov_len = words.size() * sizeof(uint32_t);
  const xcb_protocol_request_t request = {1, &Extension(), opcode, hasReply ? uint8_t(0) : uint8_t(1)};
  return xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &request);
}

struct TFree {
  void operator()(void* p) const { std::free(p); }
};
using TReply = std::unique_ptr<uint8_t, TFree>;

inline TReply Reply(xcb_connection_t* c, unsigned sequence) {
  xcb_generic_error_t* error = nullptr;
  TReply reply(static_cast<uint8_t*>(xcb_wait_for_reply(c, sequence, &error)));
  std::free(error);
  return reply;
}

constexpr uint8_t kQueryVersion = 0;
constexpr uint8_t kGetScreenResources = 8;
constexpr uint8_t kSetMonitor = 43;

}  // namespace randr

// Splits the first screen of `c` into `count` monitors of equal width side by
// side, the first primary and holding the screen's output. False where the
// server lacks RandR 1.5 or refuses.
inline bool SplitScreenIntoMonitors(xcb_connection_t* c, int count) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &randr::Extension());
  if (!extension || !extension->present || count < 1) return false;

  const randr::TReply version = randr::Reply(c, randr::Send(c, randr::kQueryVersion, {0, 1, 5}, true));
  if (!version) return false;
  const auto* versionWords = reinterpret_cast<const uint32_t*>(version.get());
  if (versionWords[2] < 1 || (versionWords[2] == 1 && versionWords[3] < 5)) return false;

  // The reply: 32 bytes, then its CRTCs, then its outputs.
  const randr::TReply resources = randr::Reply(c, randr::Send(c, randr::kGetScreenResources, {0, screen->root}, true));
  if (!resources) return false;
  uint16_t crtcs = 0, outputs = 0;
  std::memcpy(&crtcs, resources.get() + 16, sizeof crtcs);
  std::memcpy(&outputs, resources.get() + 18, sizeof outputs);
  uint32_t output = 0;
  if (outputs > 0) std::memcpy(&output, resources.get() + 32 + 4 * crtcs, sizeof output);

  const uint16_t width = uint16_t(screen->width_in_pixels / count), height = screen->height_in_pixels;
  for (int i = 0; i < count; ++i) {
    const std::string name = "e2e-" + std::to_string(i + 1);
    std::unique_ptr<xcb_intern_atom_reply_t, randr::TFree> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()), nullptr));
    if (!atom) return false;
    const bool withOutput = i == 0 && output != 0;
    // name; primary, automatic, number of outputs; x, y; width, height; millimetres
    std::vector<uint32_t> words = {0,
                                   screen->root,
                                   atom->atom,
                                   uint32_t(i == 0 ? 1 : 0) | uint32_t(withOutput ? 1 : 0) << 16,
                                   uint32_t(uint16_t(i * width)),
                                   uint32_t(width) | uint32_t(height) << 16,
                                   uint32_t(width / 4),
                                   uint32_t(height / 4)};
    if (withOutput) words.push_back(output);
    xcb_generic_error_t* error = xcb_request_check(c, {randr::Send(c, randr::kSetMonitor, words, false)});
    if (error) {
      std::free(error);
      return false;
    }
  }
  return true;
}

}  // namespace test_support

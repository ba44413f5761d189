#include "platform/raster/backdrop.h"

#include <algorithm>
#include <vector>

#include "platform/raster/drawing.h"

namespace raster {
namespace {

// A box as wide as a 12th of the picture's shorter side, twice, hides every
// detail but the colours; darkened to 60 %.
constexpr int32_t kRadiusDivisor = 24;
constexpr int32_t kPasses = 2;
constexpr uint32_t kBackdropBrightness = 154;

// Sums of the box are at most 255 · (2r + 1); `scale` (2^24 / (2r + 1),
// times the brightness) turns one back into a channel value, rounded: the
// products stay below 255 · 2^24 + 2^23, within 32 bits.
inline uint32_t Channel(uint32_t sum, uint32_t scale) {
  return std::min<uint32_t>((sum * scale + (uint32_t(1) << 23)) >> 24, 255);
}

inline uint32_t Pack(uint32_t b, uint32_t g, uint32_t r, uint32_t scale) {
  return 0xFF000000u | Channel(r, scale) << 16 | Channel(g, scale) << 8 | Channel(b, scale);
}

// One box along a row of `n` pixels, from `src` into `dst`.
void BlurRow(const uint32_t* src, uint32_t* dst, int32_t n, int32_t radius, uint32_t scale) {
  uint32_t sb = 0, sg = 0, sr = 0;
  for (int32_t k = -radius; k <= radius; ++k) {
    const uint32_t p = src[std::clamp(k, 0, n - 1)];
    sb += p & 0xFF;
    sg += (p >> 8) & 0xFF;
    sr += (p >> 16) & 0xFF;
  }
  for (int32_t x = 0; x < n; ++x) {
    dst[x] = Pack(sb, sg, sr, scale);
    const uint32_t in = src[std::min(x + radius + 1, n - 1)], out = src[std::max(x - radius, 0)];
    sb += (in & 0xFF) - (out & 0xFF);
    sg += ((in >> 8) & 0xFF) - ((out >> 8) & 0xFF);
    sr += ((in >> 16) & 0xFF) - ((out >> 16) & 0xFF);
  }
}

void AddRow(std::vector<uint32_t>& sums, const uint32_t* row, int32_t n, uint32_t times) {
  uint32_t* s = sums.data();
  for (int32_t x = 0; x < n; ++x, s += 3) {
    const uint32_t p = row[x];
    s[0] += (p & 0xFF) * times;
    s[1] += ((p >> 8) & 0xFF) * times;
    s[2] += ((p >> 16) & 0xFF) * times;
  }
}

// One box down the columns of `src` into `dst`: a running sum per column,
// moved down one row at a time, so that rows are read whole and in order.
void BlurColumns(const Bitmap& src, Bitmap& dst, int32_t radius, uint32_t scale, std::vector<uint32_t>& sums) {
  const int32_t w = src.Width(), h = src.Height();
  std::fill(sums.begin(), sums.end(), 0u);
  AddRow(sums, src.Row(0), w, uint32_t(radius + 1));
  for (int32_t k = 1; k <= radius; ++k) AddRow(sums, src.Row(std::min(k, h - 1)), w, 1);
  for (int32_t y = 0; y < h; ++y) {
    uint32_t* out = dst.Row(y);
    const uint32_t* in = src.Row(std::min(y + radius + 1, h - 1));
    const uint32_t* gone = src.Row(std::max(y - radius, 0));
    uint32_t* s = sums.data();
    for (int32_t x = 0; x < w; ++x, s += 3) {
      out[x] = Pack(s[0], s[1], s[2], scale);
      const uint32_t a = in[x], b = gone[x];
      s[0] += (a & 0xFF) - (b & 0xFF);
      s[1] += ((a >> 8) & 0xFF) - ((b >> 8) & 0xFF);
      s[2] += ((a >> 16) & 0xFF) - ((b >> 16) & 0xFF);
    }
  }
}

}  // namespace

Rect CoverRect(int32_t areaW, int32_t areaH, int32_t picW, int32_t picH) {
  if (areaW <= 0 || areaH <= 0 || picW <= 0 || picH <= 0) return {};
  // Scale by the larger of the two ratios: the picture reaches both edges of
  // one pair and overhangs the other.
  int32_t w = areaW, h = areaH;
  if (int64_t(picW) * areaH > int64_t(picH) * areaW) {
    w = int32_t((int64_t(picW) * areaH + picH / 2) / picH);
  } else {
    h = int32_t((int64_t(picH) * areaW + picW / 2) / picW);
  }
  const int32_t left = (areaW - w) / 2, top = (areaH - h) / 2;
  return {left, top, left + w, top + h};
}

void BoxBlur(Bitmap& picture, int32_t radius, int32_t passes, uint32_t brightness) {
  const int32_t w = picture.Width(), h = picture.Height();
  if (w <= 0 || h <= 0) return;
  radius = std::max(radius, 0);
  const uint32_t keep = (uint32_t(1) << 24) / uint32_t(2 * radius + 1);
  const uint32_t last = uint32_t((uint64_t(keep) * brightness) >> 8);
  Bitmap across(w, h);
  std::vector<uint32_t> sums(size_t(w) * 3);
  for (int32_t pass = 0; pass < passes; ++pass) {
    for (int32_t y = 0; y < h; ++y) BlurRow(picture.Row(y), across.Row(y), w, radius, keep);
    BlurColumns(across, picture, radius, pass + 1 == passes ? last : keep, sums);
  }
}

void DrawBlurredBackdrop(Bitmap& frame, const Bitmap& photo) {
  const int32_t w = frame.Width(), h = frame.Height();
  if (w <= 0 || h <= 0 || photo.Empty()) return;
  // Blurred at half the size and stretched back: what the blur leaves has no
  // detail that the half size could lose, and it costs a quarter.
  Bitmap half((w + 1) / 2, (h + 1) / 2);
  const Rect cover = CoverRect(half.Width(), half.Height(), photo.Width(), photo.Height());
  SetStretchBltMode(half, COLORONCOLOR);
  StretchBlt(half, cover.left, cover.top, cover.width(), cover.height(), photo, 0, 0, photo.Width(), photo.Height());
  BoxBlur(half, std::max(1, std::min(half.Width(), half.Height()) / kRadiusDivisor), kPasses, kBackdropBrightness);
  SetStretchBltMode(frame, COLORONCOLOR);
  StretchBlt(frame, 0, 0, w, h, half, 0, 0, half.Width(), half.Height());
}

}  // namespace raster

#include "platform/raster/bilinear_sample.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/raster/cpu_clones.h"

namespace raster {

namespace {

// Where target pixel i's centre falls in the source, 16.16, kept on the
// source: start + (i + 1/2) * length / n - 1/2, exact but for the last
// rounding.
class SamplePositions {
 public:
  SamplePositions(int64_t windowStart, int64_t windowLength, int32_t placeLength, int32_t sourceLength)
      : start_(windowStart - kWindowOne / 2),
        length_(windowLength),
        n_(placeLength),
        last_(int64_t(sourceLength - 1) * kWindowOne) {}

  int64_t At(int32_t i) const {
    return std::clamp(start_ + (2 * int64_t(i) + 1) * length_ / (2 * int64_t(n_)), int64_t{0}, last_);
  }

 private:
  int64_t start_, length_;
  int32_t n_;
  int64_t last_;
};

// Across one row: per target column the first source pixel of its pair
// (counted from the start of the source span the row needs) and the pair's
// weights as eight bytes (64 - w, w) four times, one pair per channel.
struct ColumnPlan {
  std::vector<int32_t> first;
  std::vector<uint64_t> weights;
  int32_t spanLeft = 0, spanWidth = 0;
};

ColumnPlan PlanColumns(const SamplePositions& positions, int32_t from, int32_t to) {
  ColumnPlan plan;
  const int32_t n = to - from;
  plan.first.resize(size_t(n));
  plan.weights.resize(size_t(n));
  plan.spanLeft = int32_t(positions.At(from) >> 16);
  for (int32_t i = 0; i < n; ++i) {
    const int64_t p = positions.At(from + i);
    const auto w = uint64_t(((p & 0xFFFF) + 512) >> 10);  // 0 .. 64
    plan.first[size_t(i)] = int32_t(p >> 16) - plan.spanLeft;
    plan.weights[size_t(i)] = ((64 - w) | (w << 8)) * 0x0001000100010001ull;
  }
  // The pair of the last column reaches one pixel further; past the source's
  // edge that pixel repeats the edge.
  plan.spanWidth = plan.first[size_t(n - 1)] + 2;
  return plan;
}

// t := a + (b - a) * wb / 256 per byte, rounded; the sum fits 16 bits because
// the weights add up to 256.
VANTREL_CPU_CLONES void BlendRows(uint8_t* t, const uint8_t* a, const uint8_t* b, size_t bytes, uint16_t wb) {
  const auto wa = uint16_t(256 - wb);
  for (size_t i = 0; i < bytes; ++i) t[i] = uint8_t(uint16_t(a[i] * wa + b[i] * wb + 128) >> 8);
}

void MixAcrossPlain(uint32_t* d, const uint32_t* t, const int32_t* first, const uint64_t* weights, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const auto* a = reinterpret_cast<const uint8_t*>(t + first[i]);
    const auto w = uint32_t(weights[i] >> 8) & 0xFF;
    uint32_t v = 0;
    for (int c = 0; c < 4; ++c) v |= ((a[c] * (64 - w) + a[c + 4] * w + 32) >> 6) << (8 * c);
    d[i] = v;
  }
}

// Eight target pixels at a time: two gathers fetch the eight source pairs,
// a shuffle interleaves each pair's bytes, and one multiply-add per channel
// mixes them.
__attribute__((target("avx2"))) void MixAcrossAvx2(uint32_t* d, const uint32_t* t, const int32_t* first,
                                                    const uint64_t* weights, int32_t n) {
  const __m256i interleave =
      _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10,
                       14, 11, 15);
  const __m256i half = _mm256_set1_epi16(32);
  const auto* base = reinterpret_cast<const long long*>(t);
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + i));
    const __m256i lo = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(index), 4);
    const __m256i hi = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(index, 1), 4);
    const __m256i wlo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i));
    const __m256i whi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i + 4));
    const __m256i mlo = _mm256_maddubs_epi16(_mm256_shuffle_epi8(lo, interleave), wlo);
    const __m256i mhi = _mm256_maddubs_epi16(_mm256_shuffle_epi8(hi, interleave), whi);
    const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(mlo, half), 6),
                                               _mm256_srli_epi16(_mm256_add_epi16(mhi, half), 6));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
  }
  MixAcrossPlain(d + i, t, first + i, weights + i, n - i);
}

using MixAcross = void (*)(uint32_t*, const uint32_t*, const int32_t*, const uint64_t*, int32_t);

MixAcross ChooseMixAcross() {
#if defined(__SANITIZE_THREAD__)
  return MixAcrossPlain;
#else
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? MixAcrossAvx2 : MixAcrossPlain;
#endif
}

// The source span a row needs, with the pixels past the source's right edge
// repeating it.
void TakeSpan(uint32_t* span, const uint32_t* row, int32_t spanLeft, int32_t spanWidth, int32_t sourceWidth) {
  const int32_t inside = std::min(spanWidth, sourceWidth - spanLeft);
  std::memcpy(span, row + spanLeft, size_t(inside) * 4);
  std::fill(span + inside, span + spanWidth, row[sourceWidth - 1]);
}

}  // namespace

SourceWindow WholeOf(const Bitmap& source) {
  return {0, 0, int64_t(source.Width()) * kWindowOne, int64_t(source.Height()) * kWindowOne};
}

void SampleBilinear(const Bitmap& source, const SourceWindow& window, Bitmap& target, const Rect& place) {
  const Rect visible = Intersect(place, target.Bounds());
  if (visible.empty() || source.Empty() || window.width <= 0 || window.height <= 0) return;
  static const MixAcross mixAcross = ChooseMixAcross();
  const int32_t sw = source.Width(), sh = source.Height();
  const SamplePositions across(window.left, window.width, place.width(), sw);
  const SamplePositions down(window.top, window.height, place.height(), sh);
  const ColumnPlan columns = PlanColumns(across, visible.left - place.left, visible.right - place.left);
  // Rows are read in place unless the span runs past the right edge; then
  // each is copied with the edge repeated.
  const bool padded = columns.spanLeft + columns.spanWidth > sw;
  std::vector<uint32_t> upper(padded ? size_t(columns.spanWidth) : 0), lower(upper.size());
  std::vector<uint32_t> blended(size_t(columns.spanWidth));
  const auto spanOf = [&](int32_t y, std::vector<uint32_t>& copy) -> const uint32_t* {
    if (!padded) return source.Row(y) + columns.spanLeft;
    TakeSpan(copy.data(), source.Row(y), columns.spanLeft, columns.spanWidth, sw);
    return copy.data();
  };
  const int32_t n = visible.width();
  for (int32_t y = visible.top; y < visible.bottom; ++y) {
    const int64_t p = down.At(y - place.top);
    const int32_t y0 = int32_t(p >> 16), y1 = std::min(y0 + 1, sh - 1);
    const auto wb = uint16_t(((p & 0xFFFF) + 128) >> 8);  // 0 .. 256
    const uint32_t* row = spanOf(y0, upper);
    if (wb != 0) {
      BlendRows(reinterpret_cast<uint8_t*>(blended.data()), reinterpret_cast<const uint8_t*>(row),
                reinterpret_cast<const uint8_t*>(spanOf(y1, lower)), blended.size() * 4, wb);
      row = blended.data();
    }
    mixAcross(target.Row(y) + visible.left, row, columns.first.data(), columns.weights.data(), n);
  }
}

}  // namespace raster

#include "platform/raster/bilinear_sample.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
//
// For whole vectors the row is also cut into blocks of eight target pixels
// whose pairs all lie within 16 source pixels (always so for scales from
// about one half up): per block the first source pixel of that window, the
// eight pairs' places in it, and the weights in the order the vector mix
// takes them (pixels 0 1 4 5, then 2 3 6 7).
struct ColumnPlan {
  std::vector<int32_t> first;
  std::vector<uint64_t> weights;
  int32_t spanLeft = 0, spanWidth = 0;
  bool blocks = false;  // every block fits its window
  std::vector<int32_t> blockStart, lanes;
  std::vector<uint64_t> blockWeights;
};

void PlanBlocks(ColumnPlan& plan, int32_t n) {
  const int32_t count = n / 8;
  plan.blockStart.resize(size_t(count));
  plan.lanes.resize(size_t(count) * 8);
  plan.blockWeights.resize(size_t(count) * 8);
  static constexpr int kWeightOrder[8] = {0, 1, 4, 5, 2, 3, 6, 7};
  for (int32_t b = 0; b < count; ++b) {
    const size_t i = size_t(b) * 8;
    const int32_t start = plan.first[i];
    if (plan.first[i + 7] - start > 14) return;  // the last pair reaches past 16 pixels
    plan.blockStart[size_t(b)] = start;
    for (size_t k = 0; k < 8; ++k) {
      plan.lanes[i + k] = plan.first[i + k] - start;
      plan.blockWeights[i + k] = plan.weights[i + size_t(kWeightOrder[k])];
    }
  }
  plan.blocks = true;
}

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
  PlanBlocks(plan, n);
  return plan;
}

// Whole vectors read up to this many pixels past a span's end.
constexpr int32_t kSpanSlack = 16;

// t := (a * (64 - wb) + b * wb + 32) / 64 per byte.
void BlendRowsPlain(uint8_t* t, const uint8_t* a, const uint8_t* b, size_t bytes, uint16_t wb) {
  const auto wa = uint16_t(64 - wb);
  for (size_t i = 0; i < bytes; ++i) t[i] = uint8_t(uint16_t(a[i] * wa + b[i] * wb + 32) >> 6);
}

#define VANTREL_AVX2 __attribute__((target("avx2")))

// (sum of each byte pair times its weights + 32) >> 6, packed back to bytes.
VANTREL_AVX2 inline __m256i MixPairs(__m256i pairsLo, __m256i pairsHi, __m256i weights) {
  const __m256i half = _mm256_set1_epi16(32);
  return _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(pairsLo, weights), half), 6),
                             _mm256_srli_epi16(_mm256_add_epi16(_mm256_maddubs_epi16(pairsHi, weights), half), 6));
}

// 32 bytes at a time: the bytes of the two rows interleaved, then one
// multiply-add mixes each pair. `ahead`, the row the next pair will add, is
// fetched into the cache meanwhile: the rows of a large source come from
// memory, and waiting for them is most of the time a row takes.
VANTREL_AVX2 void BlendRowsAvx2(uint8_t* t, const uint8_t* a, const uint8_t* b, size_t bytes, uint16_t wb,
                                const uint8_t* ahead) {
  const __m256i weights = _mm256_set1_epi16(int16_t((64 - wb) | wb << 8));
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    if (ahead && i % 64 == 0) _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
    const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(t + i),
                        MixPairs(_mm256_unpacklo_epi8(va, vb), _mm256_unpackhi_epi8(va, vb), weights));
  }
  BlendRowsPlain(t + i, a + i, b + i, bytes - i, wb);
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

// The pixel each lane of `index` (0 .. 15) names in the 16 pixels lo, hi.
VANTREL_AVX2 inline __m256i Pick(__m256i lo, __m256i hi, __m256i index) {
  return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(lo, index), _mm256_permutevar8x32_epi32(hi, index),
                            _mm256_cmpgt_epi32(index, _mm256_set1_epi32(7)));
}

// A block of the target is written past the cache when its row allows:
// nothing reads the frame again before it goes on screen, and a frame of
// megabytes only evicts what the next rows need (read for ownership and
// eviction cost a fifth of a 4K frame's time).
VANTREL_AVX2 inline void StoreBlock(uint32_t* d, __m256i pixels, bool stream) {
  if (stream) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(d), _mm256_castsi256_si128(pixels));
    _mm_stream_si128(reinterpret_cast<__m128i*>(d + 4), _mm256_extracti128_si256(pixels, 1));
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), pixels);
  }
}

// Eight target pixels at a time from their window of 16 source pixels: two
// loads, lane permutations pick each pair's left and right pixel, their bytes
// are interleaved and one multiply-add per channel mixes them.
VANTREL_AVX2 void MixAcrossAvx2(uint32_t* d, const uint32_t* t, const ColumnPlan& plan, int32_t n) {
  const __m256i one = _mm256_set1_epi32(1), half = _mm256_set1_epi16(32);
  const int32_t count = n / 8;
  const bool stream = reinterpret_cast<uintptr_t>(d) % 16 == 0;
  for (int32_t b = 0; b < count; ++b) {
    const uint32_t* window = t + plan.blockStart[size_t(b)];
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 8));
    const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.lanes.data() + 8 * b));
    const __m256i l = Pick(lo, hi, left), r = Pick(lo, hi, _mm256_add_epi32(left, one));
    const auto* weights = reinterpret_cast<const __m256i*>(plan.blockWeights.data() + 8 * b);
    const __m256i mlo = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(l, r), _mm256_loadu_si256(weights));
    const __m256i mhi = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(l, r), _mm256_loadu_si256(weights + 1));
    const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_add_epi16(mlo, half), 6),
                                               _mm256_srli_epi16(_mm256_add_epi16(mhi, half), 6));
    StoreBlock(d + 8 * b, packed, stream);
  }
  MixAcrossPlain(d + 8 * count, t, plan.first.data() + 8 * count, plan.weights.data() + 8 * count, n - 8 * count);
}

void MixAcross(uint32_t* d, const uint32_t* t, const ColumnPlan& plan, int32_t n, bool avx2) {
  if (avx2 && plan.blocks)
    MixAcrossAvx2(d, t, plan, n);
  else
    MixAcrossPlain(d, t, plan.first.data(), plan.weights.data(), n);
}

void BlendRows(uint8_t* t, const uint8_t* a, const uint8_t* b, size_t bytes, uint16_t wb, const uint8_t* ahead,
               bool avx2) {
  if (avx2)
    BlendRowsAvx2(t, a, b, bytes, wb, ahead);
  else
    BlendRowsPlain(t, a, b, bytes, wb);
}

bool HasAvx2() {
#if defined(__SANITIZE_THREAD__)
  return false;
#else
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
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
  static const bool avx2 = HasAvx2();
  const int32_t sw = source.Width(), sh = source.Height();
  const SamplePositions across(window.left, window.width, place.width(), sw);
  const SamplePositions down(window.top, window.height, place.height(), sh);
  const ColumnPlan columns = PlanColumns(across, visible.left - place.left, visible.right - place.left);
  // Rows are read in place unless the span (with what whole vectors read
  // past it) runs past the right edge; then each is copied with the edge
  // repeated.
  const bool padded = columns.spanLeft + columns.spanWidth + kSpanSlack > sw;
  const size_t spanBytes = size_t(columns.spanWidth) * 4;
  std::vector<uint32_t> upper(padded ? size_t(columns.spanWidth + kSpanSlack) : 0), lower(upper.size());
  std::vector<uint32_t> blended(size_t(columns.spanWidth + kSpanSlack));
  const auto spanOf = [&](int32_t y, std::vector<uint32_t>& copy) -> const uint32_t* {
    if (!padded) return source.Row(y) + columns.spanLeft;
    TakeSpan(copy.data(), source.Row(y), columns.spanLeft, columns.spanWidth, sw);
    return copy.data();
  };
  const int32_t n = visible.width();
  for (int32_t y = visible.top; y < visible.bottom; ++y) {
    const int64_t p = down.At(y - place.top);
    const int32_t y0 = int32_t(p >> 16), y1 = std::min(y0 + 1, sh - 1);
    const auto wb = uint16_t(((p & 0xFFFF) + 512) >> 10);  // 0 .. 64
    const uint32_t* row = spanOf(wb == 64 ? y1 : y0, upper);
    if (wb != 0 && wb != 64) {
      const uint32_t* next = padded || y1 + 1 >= sh ? nullptr : source.Row(y1 + 1) + columns.spanLeft;
      BlendRows(reinterpret_cast<uint8_t*>(blended.data()), reinterpret_cast<const uint8_t*>(row),
                reinterpret_cast<const uint8_t*>(spanOf(y1, lower)), spanBytes, wb,
                reinterpret_cast<const uint8_t*>(next), avx2);
      row = blended.data();
    }
    MixAcross(target.Row(y) + visible.left, row, columns, n, avx2);
  }
  // The streamed stores are ordered before whatever hands the frame on.
  if (avx2) _mm_sfence();
}

}  // namespace raster

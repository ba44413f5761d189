// The blurred backdrop of the blur placement, made once per photo: a camera
// photo (4000 x 3000, as decoded) covering a 1920 x 1080 frame, then blurred
// and darkened. Goal: at most 30 ms per photo.
#include <benchmark/benchmark.h>

#include "frame_harness.h"
#include "platform/raster/backdrop.h"

namespace {

void Backdrop(benchmark::State& state) {
  raster::Bitmap photo(4000, 3000);
  bench::FillNewPicture(photo);
  raster::Bitmap frame(1920, 1080);
  for (auto _ : state) {
    raster::DrawBlurredBackdrop(frame, photo);
    benchmark::DoNotOptimize(frame.Bits());
  }
}
BENCHMARK(Backdrop)->Unit(benchmark::kMillisecond);

// The blur alone, on a frame already covered.
void BlurOnly(benchmark::State& state) {
  raster::Bitmap frame(1920, 1080);
  bench::FillNewPicture(frame);
  for (auto _ : state) {
    raster::BoxBlur(frame, 1080 / 24, 2, 154);
    benchmark::DoNotOptimize(frame.Bits());
  }
}
BENCHMARK(BlurOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// One frame of the slow pan and zoom over a shown photo, as a ratio to a
// memcpy of the frame (x_memcpy), at the screen sizes people show photos on.
#include <string>

#include "frame_harness.h"
#include "platform/raster/bilinear_sample.h"
#include "platform/raster/pan_zoom.h"

namespace {

using raster::Bitmap;

void Register() {
  bench::RegisterMemcpyReference();
  for (const bench::FrameSize s : {bench::FrameSize{1920, 1080}, bench::FrameSize{3840, 2160}}) {
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    for (const int zoom : {10, 20, 50}) {
      const std::string name = "pan_zoom_frame/" + size + "/zoom" + std::to_string(zoom);
      benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) {
        const raster::PanZoomChoice choice{zoom, 100};
        const raster::Size source = raster::PanZoomSourceSize({8000, 6000}, {s.w, s.h}, choice);
        Bitmap photo(source.width, source.height), frame(s.w, s.h);
        bench::FillNewPicture(photo);
        const raster::PanZoomPath path(source, {s.w, s.h}, choice, 3);
        int32_t progress = 0;
        bench::TimeAgainstMemcpy(
            st, s.w, s.h, [&] { progress = (progress + 409) % raster::kPanZoomEnd; },
            [&] { raster::SampleBilinear(photo, path.At(progress), frame, frame.Bounds()); });
      })->Unit(benchmark::kMicrosecond);
    }
  }
}

const int registered = (Register(), 0);

}  // namespace

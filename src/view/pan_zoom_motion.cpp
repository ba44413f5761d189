// Slow pan and zoom over the picture shown between two transitions.
#include <algorithm>

#include "platform/raster/bilinear_sample.h"
#include "view/custom_vantrel.h"

namespace view {

using Lock = TViewLockHold;

namespace {

// 50 frames a second: smooth for a slow move, and half the work of 100.
constexpr uint32_t kMotionPeriodMs = 20;

}  // namespace

bool TCustomVantrel::PanZoomMoving() const { return fMoving.load(); }

void TCustomVantrel::RenderMovingPic(raster::Size frame, raster::PanZoomChoice choice) {
  const raster::Bitmap* graphic = fPicture->Graphic();
  const TMutedChanges muted(*fPicture);
  const raster::Size natural{fPicture->Width(), fPicture->Height()};
  // A picture with transparent parts is laid over the colour first, as the
  // still picture would be.
  std::unique_ptr<raster::Bitmap> blended;
  if (!fPicture->Opaque()) {
    blended = std::make_unique<raster::Bitmap>(natural.width, natural.height);
    blended->Fill(raster::PixelFromColor(ColorToRGB(fColor)));
    TCanvas canvas(*blended);
    fPicture->Draw(canvas, 0, 0);
  }
  const raster::Bitmap& photo = blended ? *blended : *graphic;
  const raster::Size size = raster::PanZoomSourceSize(natural, frame, choice);
  raster::Bitmap source(size.width, size.height);
  raster::MakePanZoomSource(photo, source);
  // Each transition's own path: the serial differs from picture to picture.
  const uint32_t seed = fTransition.load() * 2654435761u ^ uint32_t(natural.width) << 16 ^ uint32_t(natural.height);
  auto motion =
      std::make_unique<TMotion>(TMotion{std::move(source), raster::PanZoomPath(size, frame, choice, seed), frame});
  auto pic = std::make_unique<raster::Bitmap>(frame.width, frame.height);
  raster::SampleBilinear(motion->source, motion->path.At(0), *pic, pic->Bounds());
  Lock lock(fCS);
  Pic = std::move(pic);
  fComingMotion = std::move(motion);
}

void TCustomVantrel::StartMotion() {
  {
    Lock lock(fCS);
    fMotion = std::move(fComingMotion);
    if (!fMotion || !HandleAllocated()) return;
  }
  fMotionStart.store(GetTickCount());
  fMoving.store(true);
  TTimerLockHold lock(fTimerMutex);
  fMotionTimer = std::make_unique<platform::TPeriodicTimer>(kMotionPeriodMs, 1, [this] { MotionFrame(); });
}

void TCustomVantrel::StopMotion() {
  std::unique_ptr<platform::TPeriodicTimer> stopped;
  {
    TTimerLockHold lock(fTimerMutex);
    stopped = std::move(fMotionTimer);
  }
  // Joined outside the lock: a frame being drawn finishes first.
  stopped.reset();
  fMoving.store(false);
  Lock lock(fCS);
  fMotion.reset();
  fComingMotion.reset();
}

void TCustomVantrel::MotionFrame() {
  const uint32_t time = std::max<uint32_t>(fPanZoomTime.load(), 1);
  const uint64_t elapsed = GetTickCount() - fMotionStart.load();
  const auto progress = int32_t(std::min<uint64_t>(elapsed * raster::kPanZoomEnd / time, raster::kPanZoomEnd));
  {
    Lock lock(fCS);
    // A transition under way, or a display emptied or resized since, owns
    // the display now.
    if (!fMotion || fBusy.load() || Display->Width() != fMotion->frame.width ||
        Display->Height() != fMotion->frame.height)
      return;
    raster::SurfaceLock display(*Display);
    raster::SampleBilinear(fMotion->source, fMotion->path.At(progress), *Display, Display->Bounds());
    PutShownFrameOnScreen(*Display, Display->Bounds(), fDisplayRect);
    ValidateRect(fDisplayRect);
  }
  if (progress < raster::kPanZoomEnd) return;
  // The end of the path: the picture stands on its last frame. The thread
  // ends after this call; the timer is joined when the next one starts.
  fMoving.store(false);
  TTimerLockHold lock(fTimerMutex);
  if (fMotionTimer && fMotionTimer->OnTimerThread()) fMotionTimer->Kill();
}

}  // namespace view

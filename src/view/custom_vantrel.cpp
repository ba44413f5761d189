// Construction, destruction, properties, events and style names of the view.
#include "view/custom_vantrel.h"

#include <algorithm>
#include <cstdio>

#include "effects/catalogue.h"
#include "platform/ascii_text.h"

namespace view {
TCustomVantrel::TCustomVantrel()
    : Display(std::make_unique<raster::Bitmap>()),
      fPicture(std::make_unique<TPicture>()),
      fBgPicture(std::make_unique<TPicture>()) {
  // Both pictures are owned by the view, so these callbacks capturing this end with it; from
  // BeginDestroy on, PictureChange returns at once.
  fPicture->SetOnChange([this](TPicture&) { PictureChange(); });
  fBgPicture->SetOnChange([this](TPicture&) { BgPictureChange(); });
}

TCustomVantrel::~TCustomVantrel() {
  // BeginDestroy runs first, so the flag is up and transition and motion are stopped before the
  // timer is released under fTimerMutex.
  BeginDestroy();
  // A timer that killed itself from its callback is joined here.
  TTimerLockHold lock(fTimerMutex);
  fTimer.reset();
}

void TCustomVantrel::BeginDestroy() {
  // Raised before Stop, so picture changes during teardown resize nothing and fire no OnChange.
  fDestroying.store(true);
  Stop();
  StopMotion();
}

// --- properties ---

void TCustomVantrel::SetStyle(TShowStyle Value) {
  // An unchanged style or a number above kEffectCount is ignored; 0 is accepted and is the custom
  // effect's number.
  if (Value == fStyle.load() || Value > effects::kEffectCount) return;
  fStyle.store(Value);
  // The new style is drawn at once only for a manual transition that is running and not stopping.
  if (fBusy.load() && fManual.load() && !Stopping.load()) {
    UpdateDisplay();
    InvalidateRect(DisplayRect());
  }
}

std::string TCustomVantrel::GetStyleName() const {
  const TShowStyle style = fStyle.load();
  // Style 0 reads no catalogue entry; CustomEffectName names it.
  if (style == 0) return effects::CustomEffectName;
  return effects::VantrelEffects[style].Name;
}

void TCustomVantrel::SetStyleName(const std::string& Value) {
  // The custom name is matched without regard to case; any other name goes through
  // FindStyleByName, and a result below 1 leaves the style unchanged.
  if (platform::EqualIgnoringCase(Value, effects::CustomEffectName)) {
    SetStyle(0);
    return;
  }
  const int32_t style = effects::FindStyleByName(Value);
  if (style >= 1) SetStyle(static_cast<TShowStyle>(style));
}

int TCustomVantrel::GetStyleNames(std::vector<std::string>& Names) const {
  // Names are appended to what the vector already holds, and the count returned is only those
  // added.
  Names.reserve(Names.size() + effects::kEffectCount);
  for (int32_t s = 1; s <= effects::kEffectCount; ++s) Names.emplace_back(effects::VantrelEffects[s].Name);
  return effects::kEffectCount;
}

void TCustomVantrel::SetStep(uint16_t Value) {
  // A step of 0 becomes 1.
  if (Value == 0) Value = 1;
  if (Value > 100) Value = 99;
  fStep.store(Value);
}

void TCustomVantrel::SetCenter(bool Value) {
  // Each placement setter ignores an unchanged value, so setting the same value costs no layout or
  // repaint.
  if (Value == fCenter) return;
  fCenter = Value;
  PlacementChanged();
}

void TCustomVantrel::SetStretch(bool Value) {
  if (Value == fStretch) return;
  fStretch = Value;
  PlacementChanged();
}

void TCustomVantrel::SetProportional(bool Value) {
  if (Value == fProportional) return;
  fProportional = Value;
  PlacementChanged();
}

void TCustomVantrel::PlacementChanged() {
  // The display rectangle is recomputed in every case, but a repaint is asked for only when
  // something is shown.
  UpdateDisplayRect();
  if (!DisplayEmpty()) Invalidate();
}

void TCustomVantrel::SetBgMode(TBackgroundMode Value) {
  if (Value == fBgMode) return;
  fBgMode = Value;
  // Without a background picture only the field changes.
  if (fBgPicture->HasGraphic()) {
    RefreshDynamicOldPic();
    Invalidate();
  }
}

void TCustomVantrel::SetFrameWidth(int32_t Value) {
  // The clamp comes before the equality test, so -5 on a width of 0 does nothing.
  if (Value < 0) Value = 0;
  if (Value == fFrameWidth) return;
  fFrameWidth = Value;
  if (fAutoSize) AdjustSize();
  if (!DisplayEmpty()) {
    UpdateDisplayRect();
    Invalidate();
  }
}

void TCustomVantrel::SetFrameColor(TColor Value) {
  if (Value == fFrameColor) return;
  fFrameColor = Value;
  // A new frame colour shows only with a non-zero width over a non-empty display, so only then is
  // a repaint asked for.
  if (fFrameWidth != 0 && !DisplayEmpty()) Invalidate();
}

void TCustomVantrel::SetColor(TColor Value) {
  if (Value == fColor) return;
  fColor = Value;
  // Unlike the frame colour, this rebuilds the dynamic old picture and repaints even when nothing
  // is shown.
  RefreshDynamicOldPic();
  Invalidate();
}

void TCustomVantrel::SetAutoSize(bool Value) {
  if (Value == fAutoSize) return;
  fAutoSize = Value;
  if (fAutoSize) AdjustSize();
}

void TCustomVantrel::SetPicture(const TPicture& Value) { fPicture->Assign(Value); }

void TCustomVantrel::SetBgPicture(const TPicture& Value) { fBgPicture->Assign(Value); }

bool TCustomVantrel::GetEmpty() const { return fPicture->Empty(); }

void TCustomVantrel::PictureChange() {
  // After BeginDestroy a picture change neither resizes the control nor fires OnChange.
  if (fDestroying.load()) return;
  if (fPicture->HasGraphic() && fAutoSize) AdjustSize();
  DoChange();
}

void TCustomVantrel::BgPictureChange() {
  // With bmNone a background picture change refreshes nothing.
  if (fBgMode == bmNone) return;
  RefreshDynamicOldPic();
  Invalidate();
}

// --- events ---

void TCustomVantrel::SetOnCustomDraw(TCustomDrawEvent e) {
  // The setters take fCS, which the frame event calls below hold while a handler runs, so another
  // thread cannot replace a handler mid-call.
  TViewLockHold lock(fCS);
  fOnCustomDraw = std::move(e);
}

void TCustomVantrel::SetOnBeforeNewFrame(TCustomDrawEvent e) {
  TViewLockHold lock(fCS);
  fOnBeforeNewFrame = std::move(e);
}

void TCustomVantrel::SetOnAfterNewFrame(TCustomDrawEvent e) {
  TViewLockHold lock(fCS);
  fOnAfterNewFrame = std::move(e);
}

// OnChange, OnProgress, OnComplete, OnStart and OnStop run without fCS, unlike the three frame
// events.
void TCustomVantrel::DoChange() {
  if (fOnChange) fOnChange(*this);
}
void TCustomVantrel::DoProgress() {
  if (fOnProgress) fOnProgress(*this);
}
// The frame events belong to the frame being rendered: they run under fCS.
void TCustomVantrel::DoCustomDraw(raster::Bitmap& Picture, raster::Bitmap& Screen) {
  TViewLockHold lock(fCS);
  if (fOnCustomDraw) fOnCustomDraw(*this, Picture, Screen);
}
void TCustomVantrel::DoBeforeNewFrame(raster::Bitmap& Picture, raster::Bitmap& Screen) {
  TViewLockHold lock(fCS);
  if (fOnBeforeNewFrame) fOnBeforeNewFrame(*this, Picture, Screen);
}
void TCustomVantrel::DoAfterNewFrame(raster::Bitmap& Picture, raster::Bitmap& Screen) {
  TViewLockHold lock(fCS);
  if (fOnAfterNewFrame) fOnAfterNewFrame(*this, Picture, Screen);
}
void TCustomVantrel::DoComplete() {
  if (fOnComplete) fOnComplete(*this);
}
void TCustomVantrel::DoStart(raster::Bitmap& NewPicture, raster::Bitmap& OldPicture) {
  if (fOnStart) fOnStart(*this, NewPicture, OldPicture);
}
void TCustomVantrel::DoStop() {
  if (fOnStop) fOnStop(*this);
}

void TCustomVantrel::CMMouseEnter() {
  if (fOnMouseEnter) fOnMouseEnter(*this);
}
void TCustomVantrel::CMMouseLeave() {
  if (fOnMouseLeave) fOnMouseLeave(*this);
}

void TCustomVantrel::ReportError(const std::string& text) {
  // Writes one line to standard error and raises no event.
  std::fprintf(stderr, "vantrel: transition stopped: %s\n", text.c_str());
}

// --- default window operations (no window) ---

void TCustomVantrel::PutFrameOnScreen(const raster::Bitmap&, const raster::Rect&, const raster::Rect&) {}

// Without a window, transition messages are dropped here, as frames put on screen are.
void TCustomVantrel::PostTransitionMessage(const TTransitionMessage&) {}

uint32_t TCustomVantrel::GetTickCount() const { return platform::TickCount(); }

bool TCustomVantrel::TimeGetDevCaps(TTimeCaps& caps) const {
  // Always succeeds, giving the platform's fixed minimum and maximum timer periods.
  caps = {platform::kTimerPeriodMin, platform::kTimerPeriodMax};
  return true;
}

}  // namespace view

// The panel's fourth page: the order the photos play in, their captions,
// the placements that fill the view, the slow pan and zoom and the music. Each choice is a setting of the show;
// the playlist, the view and the preload thread follow it.
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "app/Uphoto.h"
#include "app/file_name_bytes.h"
#include "export/placed_photo.h"
#include "platform/caption.h"
#include "view/vantrel.h"

namespace app {

void TPhotosform::CreateShowChoicesPage() {
  TabSheet4 = new TShowChoicesPage(
      nullptr, [this](const TShowChoicesPage::TChoices& choices) { Guarded([&] { ShowChoicesChange(choices); }); });
  PageControl->addTab(TabSheet4, tr("放映选项"));
  TabSheet4->btnOk->setText(QCoreApplication::translate("app::TPhotosform", "确    定"));
  connect(TabSheet4->btnOk, &QPushButton::clicked, this, [this] { Guarded([&] { Button1Click(TabSheet4->btnOk); }); });
  TabSheet4->Show(ShowChoices());
  panZoomControls_ = new TPanZoomControls(settings_, [this] { Guarded([&] { PanZoomChanged(); }); });
  TabSheet4->AddGroup(panZoomControls_);
  musicControls_ = new TMusicControls(settings_, dialogs_, [this] { Guarded([&] { UpdateMusic(); }); });
  TabSheet4->AddGroup(musicControls_);
}

video_export::PhotoOrder TPhotosform::PhotoOrder() const { return settings_.Get(&TStartSettings::PhotoOrder); }

void TPhotosform::SetPhotoOrder(video_export::PhotoOrder order) {
  TShowChoicesPage::TChoices choices = ShowChoices();
  choices.order = order;
  ShowChoicesChange(choices);
  TabSheet4->Show(ShowChoices());
}

TShowChoicesPage::TChoices TPhotosform::ShowChoices() const {
  return {settings_.Get(&TStartSettings::PhotoOrder), static_cast<uint32_t>(settings_.Get(&TStartSettings::Captions)),
          static_cast<platform::CaptionPosition>(settings_.Get(&TStartSettings::CaptionPosition)),
          settings_.Get(&TStartSettings::FillPlacement)};
}

void TPhotosform::ShowChoicesChange(const TShowChoicesPage::TChoices& choices) {
  if (settings_.Set(&TStartSettings::PhotoOrder, choices.order)) {
    playlist_.SetOrder(choices.order);
    if (!playlist_.Pictures().isEmpty() && !Vantrel->Busy()) LoadNextImage();  // the photo to come follows the order
  }
  const bool captions = settings_.Set(&TStartSettings::Captions, static_cast<int>(choices.captions));
  const bool position = settings_.Set(&TStartSettings::CaptionPosition, static_cast<int>(choices.captionPosition));
  if (captions || position) ShowCaption();
  if (settings_.Set(&TStartSettings::FillPlacement, choices.fillPlacement)) {
    ApplyPlacementToView();
    PlaceNextPhotoAgain();
  }
}

// The photo to come was placed for the placement and view size before: it
// is decoded and placed once more.
void TPhotosform::PlaceNextPhotoAgain() {
  const QString next = playlist_.LoadedImage();
  if (!next.isEmpty()) PreloadPhoto(next);
}

// Remembered or given choices, through the page, which shows them.
void TPhotosform::ApplyShowChoices(const TStartSettings& s) {
  if (s.PhotoOrder) settings_.Set(&TStartSettings::PhotoOrder, *s.PhotoOrder);
  if (s.Captions) settings_.Set(&TStartSettings::Captions, *s.Captions);
  if (s.CaptionPosition) settings_.Set(&TStartSettings::CaptionPosition, *s.CaptionPosition);
  if (s.FillPlacement) settings_.Set(&TStartSettings::FillPlacement, *s.FillPlacement);
  TabSheet4->Show(ShowChoices());
  if (s.PhotoOrder) playlist_.SetOrder(settings_.Get(&TStartSettings::PhotoOrder));
  if (s.FillPlacement) ApplyPlacementToView();
  if (s.Captions || s.CaptionPosition) ShowCaption();
}

void TPhotosform::ApplyPlacementToView() {
  if (settings_.Get(&TStartSettings::FillPlacement) == kPlacementOfCheckBoxes) {
    Vantrel->SetCenter(settings_.Get(&TStartSettings::Center));
    Vantrel->SetStretch(settings_.Get(&TStartSettings::Stretch));
    Vantrel->SetProportional(settings_.Get(&TStartSettings::Proportional));
  } else {
    // The pictures come composed at the size of the area inside the frame.
    Vantrel->SetCenter(true);
    Vantrel->SetStretch(true);
    Vantrel->SetProportional(false);
  }
}

TPhotoPreload::TFinish TPhotosform::PhotoFinish() const {
  const int fill = settings_.Get(&TStartSettings::FillPlacement);
  if (fill == kPlacementOfCheckBoxes) return {};
  // The widget's size, which a change of full screen sets at once (its
  // client size follows only with the resize event).
  const double ratio = Vantrel->devicePixelRatioF();
  const int32_t frame = Vantrel->FrameWidth();
  const int32_t width = std::max(1, static_cast<int32_t>(std::lround(Vantrel->width() * ratio)) - 2 * frame);
  const int32_t height = std::max(1, static_cast<int32_t>(std::lround(Vantrel->height() * ratio)) - 2 * frame);
  const auto placement =
      fill == kPlacementFill ? video_export::PhotoPlacement::Fill : video_export::PhotoPlacement::Blur;
  return [width, height, placement](std::unique_ptr<raster::Bitmap> photo) {
    return std::make_unique<raster::Bitmap>(video_export::PlacePhoto(*photo, width, height, placement, 0));
  };
}

void TPhotosform::ShowCaption() {
  const auto parts = static_cast<uint32_t>(settings_.Get(&TStartSettings::Captions));
  const auto position = static_cast<platform::CaptionPosition>(settings_.Get(&TStartSettings::CaptionPosition));
  const QString name = PhotoOnScreen();
  if (parts == 0 || name.isEmpty() || Vantrel->Busy()) {
    Vantrel->SetCaption({}, position);
    return;
  }
  const QStringList& pictures = playlist_.Pictures();
  const std::string text =
      platform::CaptionText(parts, JoinFileName(playlist_.PicturesPath(), name).toStdString(),
                            static_cast<int>(pictures.indexOf(name) + 1), static_cast<int>(pictures.size()));
  Vantrel->SetCaption(QString::fromStdString(text), position);
}

}  // namespace app

/*
 * Builds the pan-and-zoom group box and mirrors it with the show settings. ShowSettings fills the
 * widgets while showing_ is set. Any user change goes through Take, which stores all three values
 * together and calls the changed callback. The two percent boxes are enabled only while the moving
 * box is checked.
 */
#include "app/pan_zoom_controls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>

namespace app {

namespace {

QSpinBox* PercentBox(const char* name, int min, int max, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(min, max);
  box->setSuffix(QStringLiteral(" %"));
  return box;
}

}  // namespace

TPanZoomControls::TPanZoomControls(TShowSettings& settings, std::function<void()> changed, QWidget* parent)
    : QGroupBox(tr("慢速平移和缩放"), parent), settings_(settings), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("gbPanZoom"));
  moving_ = new QCheckBox(tr("照片显示时缓慢平移和缩放"), this);
  moving_->setObjectName(QStringLiteral("ckPanZoom"));
  zoom_ = PercentBox("sePanZoomPercent", raster::kMinPanZoomPercent, raster::kMaxPanZoomPercent, this);
  speed_ = PercentBox("sePanZoomSpeed", raster::kMinPanZoomSpeed, raster::kMaxPanZoomSpeed, this);
  auto* layout = new QFormLayout(this);
  layout->addRow(moving_);
  layout->addRow(tr("放大"), zoom_);
  layout->addRow(tr("速度"), speed_);
  // This runs before the connections below, so the initial fill reaches no handler.
  ShowSettings();
  connect(moving_, &QCheckBox::toggled, this, [this] { Take(); });
  // A typed number counts once the box is left or Enter is pressed.
  for (QSpinBox* box : {zoom_, speed_}) {
    box->setKeyboardTracking(false);
    connect(box, &QSpinBox::valueChanged, this, [this] { Take(); });
  }
}

void TPanZoomControls::ShowSettings() {
  showing_ = true;
  moving_->setChecked(settings_.Get(&TStartSettings::PanZoom));
  zoom_->setValue(settings_.Get(&TStartSettings::PanZoomPercent));
  speed_->setValue(settings_.Get(&TStartSettings::PanZoomSpeed));
  zoom_->setEnabled(moving_->isChecked());
  speed_->setEnabled(moving_->isChecked());
  showing_ = false;
}

void TPanZoomControls::Take() {
  // The boxes are enabled or disabled before the showing_ check, so they follow the checkbox even
  // while settings are being shown.
  zoom_->setEnabled(moving_->isChecked());
  speed_->setEnabled(moving_->isChecked());
  if (showing_) return;
  settings_.Set(&TStartSettings::PanZoom, moving_->isChecked());
  settings_.Set(&TStartSettings::PanZoomPercent, zoom_->value());
  settings_.Set(&TStartSettings::PanZoomSpeed, speed_->value());
  changed_();
}

}  // namespace app

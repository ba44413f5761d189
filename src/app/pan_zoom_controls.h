#pragma once
#include <QGroupBox>
#include <functional>

#include "app/show_settings.h"

class QCheckBox;
class QSpinBox;

namespace app {

// The settings panel's pan-and-zoom choices: whether a shown photo slowly
// moves, how much closer its closest view is, and how much of the range it
// crosses while shown. Each change sets the show's settings and calls
// `changed`.
class TPanZoomControls : public QGroupBox {
  Q_OBJECT

 public:
  TPanZoomControls(TShowSettings& settings, std::function<void()> changed, QWidget* parent = nullptr);

  // The controls show the settings as they are now, calling nothing.
  void ShowSettings();

 private:
  void Take();

  TShowSettings& settings_;
  std::function<void()> changed_;
  QCheckBox* moving_;
  QSpinBox* zoom_;
  QSpinBox* speed_;
  bool showing_ = false;
};

}  // namespace app

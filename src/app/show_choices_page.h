#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>

#include "export/export_settings.h"
#include "platform/caption.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace app {

// The panel's fourth page: the order the photos play in, their captions and
// the placements that fill the view. Its groups stand one under the other in
// a scrolling column, so that another group joins them by one call to AddGroup. The
// page only shows the choices and reports them; the window keeps them.
class TShowChoicesPage : public QWidget {
  Q_OBJECT

 public:
  struct TChoices {
    video_export::PhotoOrder order = video_export::PhotoOrder::Random;
    uint32_t captions = 0;  // platform::CaptionPart bits
    platform::CaptionPosition captionPosition = platform::CaptionPosition::Bottom;
    int fillPlacement = 0;  // TFillPlacement
  };
  // `changed` runs whenever the user changes a choice, with all of them.
  TShowChoicesPage(QWidget* parent, std::function<void(const TChoices&)> changed);

  // Shows `choices` without reporting them.
  void Show(const TChoices& choices);
  TChoices Choices() const;

  // Adds a group of controls under the others, above the OK button.
  void AddGroup(QGroupBox* group);

  QComboBox* cbPhotoOrder;
  QCheckBox* ckCaptionName;
  QCheckBox* ckCaptionDate;
  QCheckBox* ckCaptionDescription;
  QCheckBox* ckCaptionPlace;
  QComboBox* cbCaptionPosition;
  QComboBox* cbFillPlacement;
  QPushButton* btnOk;

 private:
  QScrollArea* MakeGroupsArea();
  QGroupBox* MakeOrderGroup();
  QGroupBox* MakeCaptionGroup();
  QGroupBox* MakePlacementGroup();
  void Report();

  std::function<void(const TChoices&)> changed_;
  QVBoxLayout* groups_;
  bool showing_ = false;
};

}  // namespace app

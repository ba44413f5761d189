#pragma once
#include <QDialog>

#include "export/export_settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

// The small dialog of "导出视频...": the folder being played, the output file,
// frame size and rate, interval, transition time, style order, photo order,
// placement, background colour, captions and sound track (what the command
// line offers), started from a proposal and read back as the settings of the
// export.
class TExportVideoDialog : public QDialog {
  Q_OBJECT

 public:
  TExportVideoDialog(QWidget* owner, const video_export::ExportSettings& proposal);
  video_export::ExportSettings Settings() const;

 private:
  void BrowseClick();
  void BrowseAudioClick();
  void ChooseBackgroundClick();
  void ShowBackground();
  void AddShowChoices(QFormLayout* form);

  video_export::ExportSettings proposal_;
  QLabel* folder_;
  QLineEdit* output_;
  QComboBox* size_;
  QSpinBox* fps_;
  QDoubleSpinBox* interval_;
  QSpinBox* transitionMs_;
  QComboBox* order_;
  QComboBox* photoOrder_;
  QComboBox* placement_;
  QPushButton* background_;
  uint32_t backgroundColour_;
  QCheckBox* captionName_;
  QCheckBox* captionDate_;
  QCheckBox* captionDescription_;
  QCheckBox* captionPlace_;
  QComboBox* captionPosition_;
  QLineEdit* audio_;
};

}  // namespace app

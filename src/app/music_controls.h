#pragma once
#include <QGroupBox>
#include <functional>

#include "app/show_settings.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

namespace app {

class TDialogs;
class TElidedLabel;

// The settings panel's music choices: the file or folder that plays during
// the show (chosen through the dialogs, or none), whether a folder's files
// are shuffled, and the volume. Each change sets the show's settings and
// calls `changed`.
class TMusicControls : public QGroupBox {
  Q_OBJECT

 public:
  TMusicControls(TShowSettings& settings, TDialogs& dialogs, std::function<void()> changed, QWidget* parent = nullptr);

  // The controls show the settings as they are now, calling nothing.
  void ShowSettings();

  TElidedLabel* lblMusicChoice;  // the chosen file or folder
  QPushButton* btnMusicFile;
  QPushButton* btnMusicFolder;
  QPushButton* btnMusicNone;
  QCheckBox* ckMusicShuffle;
  QSlider* tbMusicVolume;
  QLabel* lblMusicVolumeValue;

 private:
  void ChooseFile();
  void ChooseFolder();
  void Choose(const QString& path);
  void Take();
  // The chosen path, whether None can be pressed, and the volume in per cent.
  void ShowValues();
  // Where a dialog starts: the folder of the choice, or the folder chosen.
  QString StartFolder() const;

  TShowSettings& settings_;
  TDialogs& dialogs_;
  std::function<void()> changed_;
  bool showing_ = false;
};

}  // namespace app

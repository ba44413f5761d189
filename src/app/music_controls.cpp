/*
 * Builds the music group box and keeps it in step with the shared show settings in both
 * directions. ShowSettings copies the stored values into the widgets while showing_ is set, so the
 * signals this fires write nothing back. A user action goes through Choose or Take, which store
 * the value, refresh the labels through ShowValues and call the changed callback. The file and
 * folder dialogs open at StartFolder, which is worked out from the current choice.
 */
#include "app/music_controls.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "app/dialogs.h"
#include "app/elided_label.h"
#include "app/music_list.h"

namespace app {
namespace {

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TMusicControls::TMusicControls(TShowSettings& settings, TDialogs& dialogs, std::function<void()> changed,
                               QWidget* parent)
    : QGroupBox(tr("背景音乐"), parent), settings_(settings), dialogs_(dialogs), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("gbMusic"));
  lblMusicChoice = new TElidedLabel(this);
  lblMusicChoice->setObjectName(QStringLiteral("lblMusicChoice"));
  btnMusicFile = MakeButton("btnMusicFile", tr("文件..."), this);
  btnMusicFolder = MakeButton("btnMusicFolder", tr("文件夹..."), this);
  btnMusicNone = MakeButton("btnMusicNone", tr("无"), this);
  ckMusicShuffle = new QCheckBox(tr("随机播放"), this);
  ckMusicShuffle->setObjectName(QStringLiteral("ckMusicShuffle"));
  tbMusicVolume = new QSlider(Qt::Horizontal, this);
  tbMusicVolume->setObjectName(QStringLiteral("tbMusicVolume"));
  tbMusicVolume->setRange(kMinMusicVolume, kMaxMusicVolume);
  tbMusicVolume->setPageStep(10);
  lblMusicVolumeValue = new QLabel(this);
  lblMusicVolumeValue->setObjectName(QStringLiteral("lblMusicVolumeValue"));
  // Room for "100 %", so that the slider keeps its length.
  lblMusicVolumeValue->setMinimumWidth(lblMusicVolumeValue->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
  lblMusicVolumeValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnMusicFile, btnMusicFolder, btnMusicNone}) buttons->addWidget(button);
  auto* layout = new QFormLayout(this);
  layout->addRow(lblMusicChoice);
  layout->addRow(buttons);
  layout->addRow(ckMusicShuffle);
  auto* volume = new QHBoxLayout;
  volume->addWidget(tbMusicVolume, 1);
  volume->addWidget(lblMusicVolumeValue);
  layout->addRow(tr("音量"), volume);
  // This runs before the connections below, so filling the widgets here reaches no handler at all.
  ShowSettings();

  connect(btnMusicFile, &QPushButton::clicked, this, &TMusicControls::ChooseFile);
  connect(btnMusicFolder, &QPushButton::clicked, this, &TMusicControls::ChooseFolder);
  // An empty path means no music; ShowValues then shows the no-music text and disables this
  // button.
  connect(btnMusicNone, &QPushButton::clicked, this, [this] { Choose(QString()); });
  // The checkbox and the slider both lead to Take, which stores the shuffle flag and the volume
  // together.
  connect(ckMusicShuffle, &QCheckBox::toggled, this, &TMusicControls::Take);
  connect(tbMusicVolume, &QSlider::valueChanged, this, &TMusicControls::Take);
}

void TMusicControls::ShowSettings() {
  showing_ = true;
  // ShowValues runs before the widgets get their values; the volume label still comes out right
  // because it reads the stored volume, not the slider.
  ShowValues();
  ckMusicShuffle->setChecked(settings_.Get(&TStartSettings::MusicShuffle));
  tbMusicVolume->setValue(settings_.Get(&TStartSettings::MusicVolume));
  showing_ = false;
}

void TMusicControls::ShowValues() {
  const QString choice = settings_.Get(&TStartSettings::Music);
  lblMusicChoice->SetWholeText(choice.isEmpty() ? tr("(无音乐)") : choice);
  btnMusicNone->setEnabled(!choice.isEmpty());
  lblMusicVolumeValue->setText(QStringLiteral("%1 %").arg(settings_.Get(&TStartSettings::MusicVolume)));
}

void TMusicControls::ChooseFile() {
  const TOpenFileRequest request{
      tr("选择音乐文件"), {tr("音乐文件 (%1)").arg(MusicNamePatterns().join(u' ')), tr("所有文件 (*)")}, StartFolder()};
  // A cancelled dialog gives no value, so the choice and the settings stay as they were.
  if (const std::optional<QString> file = dialogs_.OpenFile(this, request)) Choose(*file);
}

void TMusicControls::ChooseFolder() {
  if (const std::optional<QString> folder = dialogs_.ChooseFolder(this, tr("选择音乐文件夹"), StartFolder())) {
    Choose(*folder);
  }
}

QString TMusicControls::StartFolder() const {
  const QFileInfo choice(settings_.Get(&TStartSettings::Music));
  // An empty choice gives an empty start folder. Otherwise a choice of /music/a.mp3 starts at
  // /music, and a chosen folder /music starts inside /music itself.
  if (choice.filePath().isEmpty()) return {};
  return choice.isDir() ? choice.absoluteFilePath() : choice.absolutePath();
}

void TMusicControls::Choose(const QString& path) {
  settings_.Set(&TStartSettings::Music, path);
  ShowValues();
  changed_();
}

void TMusicControls::Take() {
  // This is set while ShowSettings fills the widgets, so stored values are not written back over
  // themselves and changed_ is not called.
  if (showing_) return;
  settings_.Set(&TStartSettings::MusicShuffle, ckMusicShuffle->isChecked());
  settings_.Set(&TStartSettings::MusicVolume, tbMusicVolume->value());
  ShowValues();
  changed_();
}

}  // namespace app

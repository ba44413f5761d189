/*
 * Builds a form from an export proposal and, when Settings() is called, reads the widgets back
 * into a copy of that proposal. Fields the form does not edit, such as the folder and the style
 * number, pass through unchanged from proposal_. The photo order, placement and caption position
 * boxes use the row index as the enum value. The style order box stores its enum as item data. The
 * background colour is held in backgroundColour_ between picks and shown on its button by
 * ShowBackground; the browse buttons only fill in text fields.
 */
#include "app/export_video_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace app {

namespace {

struct FrameSize {
  int width, height;
};
// The frame sizes offered, in the size box's row order. Settings() indexes this array by the
// selected row, so the two must stay in step.
constexpr FrameSize kSizes[] = {{1920, 1080}, {1280, 720}, {3840, 2160}, {854, 480}};

}  // namespace

// Widgets are created without a parent; they are adopted by the dialog once the outer QVBoxLayout
// is installed on it at the end.
TExportVideoDialog::TExportVideoDialog(QWidget* owner, const video_export::ExportSettings& proposal)
    : QDialog(owner), proposal_(proposal) {
  setObjectName(QStringLiteral("ExportVideoDialog"));
  setWindowTitle(tr("导出视频"));
  auto* form = new QFormLayout;

  // Shown as a label only: Settings() never overwrites folder, so the proposal's value is returned
  // as is.
  folder_ = new QLabel(QString::fromStdString(proposal.folder.string()));
  folder_->setObjectName(QStringLiteral("lblExportFolder"));
  form->addRow(tr("照片文件夹"), folder_);

  output_ = new QLineEdit(QString::fromStdString(proposal.output.string()));
  output_->setObjectName(QStringLiteral("edtExportOutput"));
  output_->setMinimumWidth(300);
  auto* browse = new QPushButton(tr("浏览..."));
  connect(browse, &QPushButton::clicked, this, &TExportVideoDialog::BrowseClick);
  auto* outputRow = new QHBoxLayout;
  outputRow->addWidget(output_);
  outputRow->addWidget(browse);
  form->addRow(tr("输出文件"), outputRow);

  size_ = new QComboBox;
  size_->setObjectName(QStringLiteral("cbExportSize"));
  // The first addItem makes row 0 current, so a proposal size not in kSizes (1024 × 768, say)
  // leaves 1920 × 1080 selected, and Settings() reports that size.
  for (const FrameSize& s : kSizes) size_->addItem(QStringLiteral("%1 × %2").arg(s.width).arg(s.height));
  for (int i = 0; i < int(std::size(kSizes)); ++i) {
    if (kSizes[i].width == proposal.width && kSizes[i].height == proposal.height) size_->setCurrentIndex(i);
  }
  form->addRow(tr("画面大小"), size_);

  fps_ = new QSpinBox;
  fps_->setObjectName(QStringLiteral("edtExportFps"));
  // setValue clamps to this range, so an out-of-range proposal fps is pulled to the nearest bound.
  fps_->setRange(video_export::kMinFps, video_export::kMaxFps);
  fps_->setValue(proposal.fps);
  form->addRow(tr("每秒帧数"), fps_);

  interval_ = new QDoubleSpinBox;
  interval_->setObjectName(QStringLiteral("edtExportInterval"));
  // An interval of 0 is allowed; one decimal and steps of 0.5 second.
  interval_->setRange(0, video_export::kMaxIntervalSeconds);
  interval_->setDecimals(1);
  interval_->setSingleStep(0.5);
  interval_->setValue(proposal.intervalSeconds);
  form->addRow(tr("每张停留(秒)"), interval_);

  transitionMs_ = new QSpinBox;
  transitionMs_->setObjectName(QStringLiteral("edtExportTransition"));
  transitionMs_->setRange(0, video_export::kMaxTransitionMs);
  transitionMs_->setSingleStep(100);
  transitionMs_->setValue(proposal.transitionMs);
  form->addRow(tr("切换时间(ms)"), transitionMs_);

  order_ = new QComboBox;
  order_->setObjectName(QStringLiteral("cbExportStyle"));
  order_->addItem(tr("按特效顺序"), int(video_export::StyleOrder::Cycle));
  order_->addItem(tr("随机特效"), int(video_export::StyleOrder::Random));
  // Only this row's label shows the proposal's style number; Settings() keeps that number from
  // proposal_, since nothing here edits it.
  order_->addItem(tr("当前特效 #%1").arg(proposal.style), int(video_export::StyleOrder::Fixed));
  // If the proposal's order is not among the data values, findData gives -1 and no row is current;
  // currentData() then reads as 0 in Settings().
  order_->setCurrentIndex(order_->findData(int(proposal.order)));
  form->addRow(tr("特效"), order_);
  // Needs proposal_ already filled, which the initializer list has done.
  AddShowChoices(form);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(tr("导出"), QDialogButtonBox::AcceptRole);
  buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
  // The dialog accepts without checking the output path; callers validate what Settings() returns.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TExportVideoDialog::AddShowChoices(QFormLayout* form) {
  photoOrder_ = new QComboBox;
  photoOrder_->setObjectName(QStringLiteral("cbExportPhotoOrder"));
  // Lines in the order of video_export::PhotoOrder.
  photoOrder_->addItems({tr("随机"), tr("按文件名"), tr("按拍摄日期"), tr("随机不重复")});
  // The enum value is used directly as the row, so the list above must match the enum's order and
  // count.
  photoOrder_->setCurrentIndex(int(proposal_.photoOrder));
  form->addRow(tr("照片顺序"), photoOrder_);

  placement_ = new QComboBox;
  placement_->setObjectName(QStringLiteral("cbExportPlacement"));
  // Lines in the order of video_export::PhotoPlacement.
  placement_->addItems({tr("居中"), tr("拉伸"), tr("按比例"), tr("裁剪填满"), tr("完整照片，模糊背景")});
  placement_->setCurrentIndex(int(proposal_.placement));
  form->addRow(tr("照片摆放"), placement_);

  // Must be set before ShowBackground, which reads it and paints background_.
  backgroundColour_ = proposal_.background;
  background_ = new QPushButton;
  background_->setObjectName(QStringLiteral("btnExportBackground"));
  connect(background_, &QPushButton::clicked, this, &TExportVideoDialog::ChooseBackgroundClick);
  ShowBackground();
  form->addRow(tr("背景颜色"), background_);

  captionName_ = new QCheckBox(tr("文件名"));
  captionName_->setObjectName(QStringLiteral("ckExportCaptionName"));
  captionDate_ = new QCheckBox(tr("拍摄日期"));
  captionDate_->setObjectName(QStringLiteral("ckExportCaptionDate"));
  captionDescription_ = new QCheckBox(tr("照片描述"));
  captionDescription_->setObjectName(QStringLiteral("ckExportCaptionDescription"));
  captionPlace_ = new QCheckBox(tr("在文件夹中的位置"));
  captionPlace_->setObjectName(QStringLiteral("ckExportCaptionPlace"));
  captionPosition_ = new QComboBox;
  captionPosition_->setObjectName(QStringLiteral("cbExportCaptionPosition"));
  captionPosition_->addItems({tr("底部"), tr("顶部")});
  captionPosition_->setCurrentIndex(int(proposal_.captionPosition));
  auto* captions = new QHBoxLayout;
  // Pairs each box with its caption bit. For captions = kCaptionName | kCaptionPlace, the first
  // and fourth boxes start checked.
  const std::pair<QCheckBox*, uint32_t> parts[] = {{captionName_, platform::kCaptionName},
                                                   {captionDate_, platform::kCaptionDate},
                                                   {captionDescription_, platform::kCaptionDescription},
                                                   {captionPlace_, platform::kCaptionPlace}};
  for (const auto& [box, part] : parts) {
    box->setChecked(proposal_.captions & part);
    captions->addWidget(box);
  }
  captions->addWidget(captionPosition_);
  form->addRow(tr("照片说明"), captions);

  // An empty field shows the placeholder; Settings() then returns an empty audio path.
  audio_ = new QLineEdit(QString::fromStdString(proposal_.audio.string()));
  audio_->setObjectName(QStringLiteral("edtExportAudio"));
  audio_->setPlaceholderText(tr("无"));
  auto* browse = new QPushButton(tr("浏览..."));
  connect(browse, &QPushButton::clicked, this, &TExportVideoDialog::BrowseAudioClick);
  auto* audioRow = new QHBoxLayout;
  audioRow->addWidget(audio_);
  audioRow->addWidget(browse);
  form->addRow(tr("配乐"), audioRow);
}

// The button's text is the colour's name and its fill is the colour itself. The label is white on
// dark fills (lightness under 128, e.g. 0x202020) and black otherwise.
void TExportVideoDialog::ShowBackground() {
  const QColor colour = QColor::fromRgb(backgroundColour_);
  background_->setText(colour.name());
  background_->setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                                 .arg(colour.name(), colour.lightness() < 128 ? "white" : "black"));
}

void TExportVideoDialog::ChooseBackgroundClick() {
  const QColor chosen = QColorDialog::getColor(QColor::fromRgb(backgroundColour_), this, tr("背景颜色"),
                                               QColorDialog::DontUseNativeDialog);
  // A cancelled picker returns an invalid colour, so the previous choice stays.
  if (!chosen.isValid()) return;
  // Keeps only the red, green and blue bytes: a picked pure red, whose rgb() is 0xFFFF0000, is
  // stored as 0xFF0000.
  backgroundColour_ = chosen.rgb() & 0xFFFFFFu;
  ShowBackground();
}

void TExportVideoDialog::BrowseAudioClick() {
  // Opens at the current text; an empty result means the picker was cancelled, and the field is
  // left alone.
  const QString chosen = QFileDialog::getOpenFileName(this, tr("配乐"), audio_->text(), tr("声音 (*)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
  if (!chosen.isEmpty()) audio_->setText(chosen);
}

void TExportVideoDialog::BrowseClick() {
  // The filter offers three containers but adds no extension; the typed name is taken as it is.
  const QString chosen =
      QFileDialog::getSaveFileName(this, tr("导出视频"), output_->text(), tr("视频 (*.mp4 *.mkv *.webm)"), nullptr,
                                   QFileDialog::DontUseNativeDialog);
  if (!chosen.isEmpty()) output_->setText(chosen);
}

// Starts from proposal_, so every field the form does not show is returned unchanged.
video_export::ExportSettings TExportVideoDialog::Settings() const {
  video_export::ExportSettings s = proposal_;
  // Surrounding spaces are trimmed from both paths before conversion.
  s.output = output_->text().trimmed().toStdString();
  // max(0, …) keeps a box with no current row (-1) from indexing before kSizes.
  const FrameSize& size = kSizes[std::max(0, size_->currentIndex())];
  s.width = size.width;
  s.height = size.height;
  s.fps = fps_->value();
  s.intervalSeconds = interval_->value();
  s.transitionMs = transitionMs_->value();
  // Read from item data, not the row, so the rows' order does not matter here.
  s.order = video_export::StyleOrder(order_->currentData().toInt());
  s.photoOrder = video_export::PhotoOrder(std::max(0, photoOrder_->currentIndex()));
  s.placement = video_export::PhotoPlacement(std::max(0, placement_->currentIndex()));
  s.background = backgroundColour_;
  // Each checked box contributes its bit and each unchecked one contributes 0.
  s.captions = (captionName_->isChecked() ? platform::kCaptionName : 0u) |
               (captionDate_->isChecked() ? platform::kCaptionDate : 0u) |
               (captionDescription_->isChecked() ? platform::kCaptionDescription : 0u) |
               (captionPlace_->isChecked() ? platform::kCaptionPlace : 0u);
  s.captionPosition = platform::CaptionPosition(std::max(0, captionPosition_->currentIndex()));
  s.audio = audio_->text().trimmed().toStdString();
  return s;
}

}  // namespace app

/*
 * Builds the settings panel's fourth page: a vertically scrolling column of groups (photo order,
 * captions, fill placement) above a centred OK button. Each control's change signal goes to
 * Report, which hands the whole set, rebuilt by Choices from the controls, to the changed
 * callback. Show fills the controls from a TChoices and sets showing_ while it does, so those
 * programmatic changes are not reported back. A combo box's line index is its enum value directly,
 * so the lines must stay in enum order.
 */
#include "app/show_choices_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/start_settings.h"

namespace app {
namespace {

QCheckBox* MakeCheckBox(const char* name, const QString& text) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Lines are added in the given order, so line i stands for value i. The box is sized for at least
// eight characters.
QComboBox* MakeComboBox(const char* name, std::initializer_list<QString> lines) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(name));
  for (const QString& line : lines) box->addItem(line);
  // The column is as wide as the panel: a long choice is cut short in the
  // box (its list shows it whole) instead of widening the column.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(8);
  return box;
}

}  // namespace

// MakeGroupsArea must run first: it creates groups_, which the next three lines fill. Its stretch
// of 1 gives the scroll area all spare height, while the OK row keeps its natural height.
TShowChoicesPage::TShowChoicesPage(QWidget* parent, std::function<void(const TChoices&)> changed)
    : QWidget(parent), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("TabSheet4"));
  auto* page = new QVBoxLayout(this);
  page->addWidget(MakeGroupsArea(), 1);
  groups_->addWidget(MakeOrderGroup());
  groups_->addWidget(MakeCaptionGroup());
  groups_->addWidget(MakePlacementGroup());
  btnOk = new QPushButton;
  btnOk->setObjectName(QStringLiteral("Button6"));
  // Equal stretches on both sides keep the button centred at any panel width.
  auto* okRow = new QHBoxLayout;
  okRow->addStretch(1);
  okRow->addWidget(btnOk);
  okRow->addStretch(1);
  page->addLayout(okRow);
}

// The groups scroll up and down above the OK button, which stays in view:
// they are more than the panel's height holds.
QScrollArea* TShowChoicesPage::MakeGroupsArea() {
  // widgetResizable makes the content follow the area's width; with the horizontal bar off, only
  // vertical scrolling remains.
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("saShowChoices"));
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("ShowChoicesGroups"));
  // As wide as the panel, whatever its texts ask: a long text is cut where it
  // stands instead of pushing every control's right end out of view.
  content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  // The groups go into groups_, which sits above a stretch, so they stay packed at the top when
  // the column is shorter than the area. AddGroup appends there, below the existing groups.
  groups_ = new QVBoxLayout;
  column->addLayout(groups_);
  column->addStretch(1);
  area->setWidget(content);
  return area;
}

QGroupBox* TShowChoicesPage::MakeOrderGroup() {
  auto* group = new QGroupBox(tr("照片顺序"));
  group->setObjectName(QStringLiteral("gbPhotoOrder"));
  // Lines in the order of video_export::PhotoOrder.
  cbPhotoOrder = MakeComboBox("cbPhotoOrder", {tr("随机"), tr("按文件名"), tr("按拍摄日期"), tr("随机不重复")});
  // This also fires when Show sets the index; Report ignores it then.
  connect(cbPhotoOrder, &QComboBox::currentIndexChanged, this, &TShowChoicesPage::Report);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(cbPhotoOrder);
  return group;
}

QGroupBox* TShowChoicesPage::MakeCaptionGroup() {
  auto* group = new QGroupBox(tr("照片说明"));
  group->setObjectName(QStringLiteral("gbCaption"));
  ckCaptionName = MakeCheckBox("ckCaptionName", tr("文件名"));
  ckCaptionDate = MakeCheckBox("ckCaptionDate", tr("拍摄日期"));
  ckCaptionDescription = MakeCheckBox("ckCaptionDescription", tr("照片描述"));
  ckCaptionPlace = MakeCheckBox("ckCaptionPlace", tr("在文件夹中的位置"));
  cbCaptionPosition = MakeComboBox("cbCaptionPosition", {tr("底部"), tr("顶部")});
  auto* layout = new QFormLayout(group);
  // Each box is a full-width row with no label; any toggle reports every choice.
  for (QCheckBox* box : {ckCaptionName, ckCaptionDate, ckCaptionDescription, ckCaptionPlace}) {
    connect(box, &QCheckBox::toggled, this, &TShowChoicesPage::Report);
    layout->addRow(box);
  }
  connect(cbCaptionPosition, &QComboBox::currentIndexChanged, this, &TShowChoicesPage::Report);
  layout->addRow(tr("位置"), cbCaptionPosition);
  return group;
}

QGroupBox* TShowChoicesPage::MakePlacementGroup() {
  auto* group = new QGroupBox(tr("填满画面"));
  group->setObjectName(QStringLiteral("gbFillPlacement"));
  // Lines in the order of TFillPlacement.
  cbFillPlacement =
      MakeComboBox("cbFillPlacement", {tr("按布局设置的展示方式"), tr("裁剪填满"), tr("完整照片，模糊背景")});
  connect(cbFillPlacement, &QComboBox::currentIndexChanged, this, &TShowChoicesPage::Report);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(cbFillPlacement);
  return group;
}

void TShowChoicesPage::AddGroup(QGroupBox* group) { groups_->addWidget(group); }

// The setters emit their signals synchronously, so keeping showing_ true until the last one runs
// stops every one of these changes from reaching changed_. Each check box reads its bit: captions
// = kCaptionName | kCaptionPlace checks the first and fourth boxes.
void TShowChoicesPage::Show(const TChoices& choices) {
  showing_ = true;
  cbPhotoOrder->setCurrentIndex(static_cast<int>(choices.order));
  ckCaptionName->setChecked(choices.captions & platform::kCaptionName);
  ckCaptionDate->setChecked(choices.captions & platform::kCaptionDate);
  ckCaptionDescription->setChecked(choices.captions & platform::kCaptionDescription);
  ckCaptionPlace->setChecked(choices.captions & platform::kCaptionPlace);
  cbCaptionPosition->setCurrentIndex(static_cast<int>(choices.captionPosition));
  cbFillPlacement->setCurrentIndex(choices.fillPlacement);
  showing_ = false;
}

TShowChoicesPage::TChoices TShowChoicesPage::Choices() const {
  TChoices c;
  // currentIndex() is -1 when no line is current; max turns that into value 0, the first line.
  c.order = static_cast<video_export::PhotoOrder>(std::max(0, cbPhotoOrder->currentIndex()));
  c.captions = (ckCaptionName->isChecked() ? platform::kCaptionName : 0u) |
               (ckCaptionDate->isChecked() ? platform::kCaptionDate : 0u) |
               (ckCaptionDescription->isChecked() ? platform::kCaptionDescription : 0u) |
               (ckCaptionPlace->isChecked() ? platform::kCaptionPlace : 0u);
  // Same guard as above: with no current line, the position is taken as value 0, the first line.
  c.captionPosition = static_cast<platform::CaptionPosition>(std::max(0, cbCaptionPosition->currentIndex()));
  c.fillPlacement = std::max(0, cbFillPlacement->currentIndex());
  return c;
}

// Skipped while Show fills the controls and when no callback was given.
void TShowChoicesPage::Report() {
  if (!showing_ && changed_) changed_(Choices());
}

}  // namespace app

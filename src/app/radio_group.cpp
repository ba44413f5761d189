/*
 * Places the buttons of a captioned group box by hand rather than with a layout. Each resize or
 * scale change splits the height below the caption evenly among the items.
 */
#include "app/radio_group.h"

#include <QRadioButton>
#include <cmath>

namespace app {
namespace {
constexpr int kCaptionHeight = 16;  // room for the box's caption above the items
constexpr int kInset = 8;
}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  for (const QString& item : items) buttons_.push_back(new QRadioButton(item, this));
}

int TRadioGroup::ItemIndex() const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  // Any index outside 0 to Count()-1, -1 included, clears every button.
  if (index >= 0 && index < Count()) {
    Button(index)->setChecked(true);
    return;
  }
  for (QRadioButton* button : buttons_) {  // none chosen: lift the exclusivity for a moment
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  }
}

void TRadioGroup::SetScale(double scale) {
  scale_ = scale;
  PlaceButtons();
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  PlaceButtons();
}

void TRadioGroup::PlaceButtons() {
  if (buttons_.empty()) return;
  const int captionHeight = static_cast<int>(std::lround(kCaptionHeight * scale_));
  const int inset = static_cast<int>(std::lround(kInset * scale_));
  // For example, height 100, scale 1 and four items give (100-16-8)/4 = 19. The rows then start at
  // y 16, 35, 54 and 73, leaving the bottom inset free. Any remainder of the division stays empty
  // below the last row.
  const int rowHeight = (height() - captionHeight - inset) / Count();
  for (int i = 0; i < Count(); ++i) {
    Button(i)->setGeometry(inset, captionHeight + i * rowHeight, width() - 2 * inset, rowHeight);
  }
}

}  // namespace app

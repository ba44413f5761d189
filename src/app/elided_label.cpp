/*
 * Keeps the full text apart from what is shown, and cuts it in the middle to the contents width
 * again whenever the text is set or the label is resized.
 */
#include "app/elided_label.h"

#include <QResizeEvent>

namespace app {

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetWholeText(const QString& text) {
  whole_ = text;
  setToolTip(text);
  Elide();
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void TElidedLabel::Elide() { setText(fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width())); }

}  // namespace app

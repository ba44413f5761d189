#include "app/window_scale.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace app {
namespace {

int Scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

QSize ScaledSize(QSize size, double scale) {
  // QWIDGETSIZE_MAX means "no limit" and stays so.
  return {size.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : Scaled(size.width(), scale),
          size.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : Scaled(size.height(), scale)};
}

// Whether `widget` is placed by its parent's layout (at any depth of it).
bool InLayout(const QLayout& layout, const QWidget* widget) {
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    if (item->widget() == widget) return true;
    if (item->layout() && InLayout(*item->layout(), widget)) return true;
  }
  return false;
}

bool PlacedByLayout(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  return parent && parent->layout() && InLayout(*parent->layout(), widget);
}

void ScaleLayout(QLayout& layout, double scale) {
  const QMargins m = layout.contentsMargins();
  layout.setContentsMargins(Scaled(m.left(), scale), Scaled(m.top(), scale), Scaled(m.right(), scale),
                            Scaled(m.bottom(), scale));
  if (layout.spacing() > 0) layout.setSpacing(Scaled(layout.spacing(), scale));
  for (int i = 0; i < layout.count(); ++i) {
    if (QLayout* inner = layout.itemAt(i)->layout()) ScaleLayout(*inner, scale);
  }
}

QFont ScaledFont(QFont font, double scale) {
  if (font.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Scaled(font.pixelSize(), scale)));
  } else {
    font.setPointSizeF(font.pointSizeF() * scale);
  }
  return font;
}

bool SameSize(const QFont& a, const QFont& b) {
  return a.pixelSize() == b.pixelSize() && a.pointSizeF() == b.pointSizeF();
}

// Every widget's font, the root's first. Setting the root's font is not
// enough: a style sheet polishes a widget by copying the font it inherits into
// its own, so that a widget polished before (sizing a label to its text does)
// no longer follows its parent.
void ScaleFonts(QWidget& root, double scale) {
  std::vector<std::pair<QWidget*, QFont>> designed{{&root, root.font()}};
  for (QWidget* widget : root.findChildren<QWidget*>()) designed.emplace_back(widget, widget->font());
  for (const auto& [widget, font] : designed) {
    const QFont wanted = ScaledFont(font, scale);
    if (SameSize(widget->font(), wanted)) continue;  // it follows a parent already scaled
    QFont own = widget->font();
    if (wanted.pixelSize() > 0) {
      own.setPixelSize(wanted.pixelSize());
    } else {
      own.setPointSizeF(wanted.pointSizeF());
    }
    widget->setFont(own);
  }
}

void ScaleSizeLimits(QWidget& widget, double scale) {
  // The limits first: a fixed size would otherwise hold the new geometry back.
  widget.setMinimumSize(ScaledSize(widget.minimumSize(), scale));
  widget.setMaximumSize(ScaledSize(widget.maximumSize(), scale));
}

void ScaleChild(QWidget& widget, double scale, bool placed) {
  if (QLayout* layout = widget.layout()) ScaleLayout(*layout, scale);
  if (!placed) return;
  ScaleSizeLimits(widget, scale);
  if (!PlacedByLayout(&widget)) widget.setGeometry(ScaledRect(widget.geometry(), scale));
  for (QObject* child : widget.children()) {
    if (auto* w = qobject_cast<QWidget*>(child)) ScaleChild(*w, scale, !w->isWindow());
  }
}

}  // namespace

double WindowScale(QSize design, QSize available) {
  if (design.isEmpty() || available.isEmpty()) return 1.0;
  const double wide = double(available.width()) / design.width(), high = double(available.height()) / design.height();
  return std::min({1.0, wide, high});
}

QRect ScaledRect(const QRect& rect, double scale) {
  const int left = Scaled(rect.left(), scale), top = Scaled(rect.top(), scale);
  const int right = Scaled(rect.left() + rect.width(), scale), bottom = Scaled(rect.top() + rect.height(), scale);
  return {left, top, right - left, bottom - top};
}

void ScaleWidgetTree(QWidget* root, double scale) {
  if (scale == 1.0) return;
  ScaleFonts(*root, scale);
  if (QLayout* layout = root->layout()) ScaleLayout(*layout, scale);
  ScaleSizeLimits(*root, scale);
  root->resize(ScaledRect(root->rect(), scale).size());
  for (QObject* child : root->children()) {
    if (auto* w = qobject_cast<QWidget*>(child)) ScaleChild(*w, scale, !w->isWindow());
  }
}

}  // namespace app

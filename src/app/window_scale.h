#pragma once
#include <QRect>
#include <QSize>

class QWidget;

namespace app {

// The main window is designed for one size. On a screen whose available area
// is smaller it is drawn uniformly smaller, by a scale of our own: the window
// keeps a device pixel ratio of 1 (Qt's widgets do not paint below it), and
// the geometry, fonts and pictures are scaled here.

// The scale that makes a window designed at `design` fit in `available`: 1
// where it fits, else the largest that fits both ways.
double WindowScale(QSize design, QSize available);

// `rect` scaled by rounding its edges, so that neighbouring rectangles stay
// neighbours and nothing grows past the scaled edge of its parent.
QRect ScaledRect(const QRect& rect, double scale);

// Scales what was built at design size under `root` (the root's size, not
// its position): the geometry of every child that no layout places, the
// minimum and maximum sizes that were set, the fonts set on a widget, and the
// margins and spacing of layouts; children of layouts are left to them.
// Windows of their own under `root` (menus) keep their geometry; their fonts
// are scaled. Run once, before the window is shown.
void ScaleWidgetTree(QWidget* root, double scale);

}  // namespace app

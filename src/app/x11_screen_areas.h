#pragma once
#include <QByteArray>
#include <QRect>
#include <vector>

namespace app {

// The screens of the X display `display` (DISPLAY when empty) in device
// pixels, as the Xinerama extension lists them: the screens of a joined
// desktop, or the outputs where RandR stands in for it, primary first. The
// whole root window when the extension is missing or inactive; empty when
// no X display can be opened. Meant for before the toolkit starts, which
// needs the sizes to choose its scale.
std::vector<QRect> X11ScreenAreas(const QByteArray& display);

}  // namespace app

#pragma once
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <vector>

namespace app {

// The factor by which a window of `window` pixels is drawn smaller so that it
// fits whole on `screen` pixels; 1 where it fits at its own size.
double FittingScale(QSize window, QSize screen);

// The toolkit's scale factor that draws a window of `window` logical pixels
// whole on screen `screen` (an index into `screens`, device pixels) when the
// user's own factor is `userFactor`: the user's factor where the window fits
// at it, a smaller one otherwise. `userFactor` where the screen is unknown.
double ToolkitScaleFor(QSize window, const std::vector<QRect>& screens, int screen, double userFactor);

// Before the toolkit starts: has it draw everything (the window, its shape,
// controls and panel alike) uniformly smaller when the main window of
// `window` logical pixels does not fit on the screen it opens on, screen
// `screen` of the display (0 the primary). Only on X11, where the screens
// can be measured before the toolkit starts; `toolkitArguments` may name
// the platform and the display.
void ScaleToFitScreen(QSize window, int screen, const QStringList& toolkitArguments);

}  // namespace app

#include "app/window_scale.h"

#include <QtGlobal>
#include <algorithm>

#include "app/x11_screen_areas.h"

namespace app {
namespace {

// The toolkit's scale factor, which it reads when it starts.
constexpr char kScaleFactorVariable[] = "QT_SCALE_FACTOR";

// The value of the toolkit option `-name value`, or empty.
QString ToolkitOption(const QStringList& arguments, const QString& name) {
  const qsizetype at = arguments.indexOf(name);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// Whether the toolkit will run on X11: as asked on the command line or by
// QT_QPA_PLATFORM, otherwise as it chooses itself (Wayland in a Wayland
// session).
bool ToolkitRunsOnX11(const QStringList& toolkitArguments) {
  QString platform = ToolkitOption(toolkitArguments, QStringLiteral("-platform"));
  if (platform.isEmpty()) platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (platform.isEmpty()) {
    return qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland") ||
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  }
  return platform.startsWith(QLatin1String("xcb"));
}

}  // namespace

double FittingScale(QSize window, QSize screen) {
  if (window.isEmpty() || screen.isEmpty()) return 1.0;
  return std::min({1.0, double(screen.width()) / window.width(), double(screen.height()) / window.height()});
}

double ToolkitScaleFor(QSize window, const std::vector<QRect>& screens, int screen, double userFactor) {
  if (screen < 0 || size_t(screen) >= screens.size() || userFactor <= 0) return userFactor;
  const QSize drawn(qRound(window.width() * userFactor), qRound(window.height() * userFactor));
  return userFactor * FittingScale(drawn, screens[size_t(screen)].size());
}

void ScaleToFitScreen(QSize window, int screen, const QStringList& toolkitArguments) {
  if (!ToolkitRunsOnX11(toolkitArguments)) return;
  bool set = false;
  double userFactor = qEnvironmentVariable(kScaleFactorVariable).toDouble(&set);
  if (!set || userFactor <= 0) userFactor = 1.0;
  const QByteArray display = ToolkitOption(toolkitArguments, QStringLiteral("-display")).toLocal8Bit();
  const double factor = ToolkitScaleFor(window, X11ScreenAreas(display), screen, userFactor);
  if (factor != userFactor) qputenv(kScaleFactorVariable, QByteArray::number(factor, 'g', 10));
}

}  // namespace app

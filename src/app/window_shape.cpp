/*
 * Builds the main window's rounded outline as a QRegion, scaled like the rest of the window, from
 * the raster layer's rounded-rectangle region, and says whether the outline must instead come from
 * the picture's alpha.
 */
#include "app/window_shape.h"

#include <cmath>
#include <vector>

#include "app/window_scale.h"
#include "app/window_system.h"
#include "platform/raster/region.h"

namespace app {

QRegion RoundedWindowShape(double scale) {
  const QRect outline = ScaledRect(QRect(QPoint(5, 4), QPoint(1194, 844)), scale);
  const auto corner = static_cast<int32_t>(std::lround(80 * scale));
  // raster::Rect takes its right and bottom as outside edges, hence the +1 on QRect's inside ones:
  // at scale 1, (5, 4)-(1194, 844) becomes 5, 4, 1195, 845.
  const raster::Region region = raster::Region::FromRoundRect(
      raster::Rect{outline.left(), outline.top(), outline.right() + 1, outline.bottom() + 1}, corner, corner);
  std::vector<QRect> rects;
  for (const raster::Region::Band& band : region.bands()) {
    for (const raster::Region::Span& span : region.SpansOf(band)) {
      rects.emplace_back(span.x0, band.y0, span.x1 - span.x0, band.y1 - band.y0);
    }
  }
  // The bands are sorted and disjoint, which is what setRects expects.
  QRegion shape;
  shape.setRects(rects.data(), static_cast<int>(rects.size()));
  return shape;
}

bool OutlineNeedsTranslucency() { return RunsOnWayland(); }

}  // namespace app

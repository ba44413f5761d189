/*
 * Renders caption text once with Qt onto a translucent black band as wide as the picture and keeps
 * those pixels in a band bitmap. It later composites the band over parts of a target bitmap. The
 * constructor fixes both the band's pixels and its place in picture coordinates. BlendOnto only
 * reads them, so one CaptionImage can be laid over the picture each time it is redrawn, in pieces
 * or whole.
 */
#include "platform/caption_image.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>

namespace platform {
namespace {

// Alpha of the band's black, out of 255.
constexpr int kBandAlpha = 150;

// One channel of the premultiplied source `c` (coverage `a`) over `d`.
uint8_t Over(uint8_t d, uint32_t c, uint32_t a) {
  // Source-over with premultiplied colour gives c + d·(255−a)/255, rounded to nearest and capped
  // at 255. For d=200, c=0 and a=150 that is (200·105+127)/255 = 82.
  return static_cast<uint8_t>(std::min<uint32_t>(c + (d * (255 - a) + 127) / 255, 255));
}

}  // namespace

// A picture 560 pixels high gets 20-pixel letters. Below 280 pixels the floor of 10 holds.
int32_t CaptionImage::FontPixelsFor(int32_t pictureHeight) { return std::max(10, pictureHeight / 28); }

CaptionImage::CaptionImage(const std::string& text, int32_t pictureWidth, int32_t pictureHeight,
                           CaptionPosition position, int32_t fontPixels) {
  if (text.empty() || pictureWidth <= 0 || pictureHeight <= 0) return;
  QFont font;
  font.setPixelSize(std::max(1, fontPixels));
  const QFontMetrics metrics(font);
  const QString lettering =
      metrics.elidedText(QString::fromStdString(text), Qt::ElideMiddle, std::max(1, pictureWidth - 2 * fontPixels));
  // The band is one line high plus one letter height of padding, but never taller than the
  // picture.
  const int32_t bandHeight = std::min(pictureHeight, metrics.height() + fontPixels);
  QImage image(pictureWidth, bandHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0, 0, 0, kBandAlpha));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(image.rect(), Qt::AlignCenter, lettering);
  }
  band_.SetSize(pictureWidth, bandHeight);
  for (int32_t y = 0; y < bandHeight; ++y) {
    // Each pixel is one 32-bit word in both bitmaps. Copying pictureWidth words per row leaves out
    // any padding at the end of the QImage's rows.
    std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), pictureWidth,
                reinterpret_cast<uint32_t*>(band_.ScanLine(y)));
  }
  const int32_t top = position == CaptionPosition::Top ? 0 : pictureHeight - bandHeight;
  place_ = {0, top, pictureWidth, top + bandHeight};
}

void CaptionImage::BlendOnto(raster::Bitmap& target, raster::Point origin, const raster::Rect& area) const {
  if (Empty()) return;
  const raster::Rect onTarget{origin.x, origin.y, origin.x + target.Width(), origin.y + target.Height()};
  // r is in picture coordinates and covers only points inside the band, inside area and covered by
  // target. It is shifted by place_ and by origin to index each bitmap.
  const raster::Rect r = raster::Intersect(raster::Intersect(place_, area), onTarget);
  if (r.empty()) return;
  raster::SurfaceLock lock(target);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const raster::TRGBQuad* src = band_.ScanLine(y - place_.top) + (r.left - place_.left);
    raster::TRGBQuad* dst = target.ScanLine(y - origin.y) + (r.left - origin.x);
    for (int32_t x = 0; x < r.width(); ++x) {
      // The band's alpha weights only the target's colour channels. The target's own alpha byte is
      // left as it was.
      const uint32_t a = src[x].rgbReserved;
      dst[x].rgbBlue = Over(dst[x].rgbBlue, src[x].rgbBlue, a);
      dst[x].rgbGreen = Over(dst[x].rgbGreen, src[x].rgbGreen, a);
      dst[x].rgbRed = Over(dst[x].rgbRed, src[x].rgbRed, a);
    }
  }
}

}  // namespace platform

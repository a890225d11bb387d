#include "render/text_stamp.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace antpath {

namespace {

constexpr QRgb kBackground = 0xff000000;
constexpr QRgb kInk = 0xffffffff;

}  // namespace

std::optional<TextStamp> TextStamp::Render(const QFont& font, const QImage& device,
                                           const QString& text, QImage& scratch) {
  const QFontMetrics metrics(font, &device);
  TextStamp stamp;
  stamp.advance = metrics.horizontalAdvance(text);
  stamp.lineHeight = metrics.height();
  // Glyphs may reach past their cell: accents above, tails below, overhangs at the sides.
  const int margin = stamp.lineHeight + 2;
  const int width = stamp.advance + 2 * margin, height = stamp.lineHeight + 2 * margin;
  if (scratch.width() < width || scratch.height() < height ||
      scratch.dotsPerMeterX() != device.dotsPerMeterX() ||
      scratch.dotsPerMeterY() != device.dotsPerMeterY()) {
    scratch = QImage(std::max(width, scratch.width()), std::max(height, scratch.height()),
                     QImage::Format_RGB32);
    scratch.setDotsPerMeterX(device.dotsPerMeterX());
    scratch.setDotsPerMeterY(device.dotsPerMeterY());
  }
  for (int y = 0; y < height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(scratch.scanLine(y));
    std::fill(row, row + width, kBackground);
  }
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(kInk));
    painter.drawText(margin, margin + metrics.ascent(), text);
  }
  int x1 = width, y1 = height, x2 = 0, y2 = 0;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (row[x] == kBackground) continue;
      if (row[x] != kInk) return std::nullopt;
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x + 1);
      y2 = std::max(y2, y + 1);
    }
  }
  if (x1 >= x2) return stamp;  // blanks only
  stamp.left = x1 - margin;
  stamp.top = y1 - margin;
  stamp.width = x2 - x1;
  stamp.height = y2 - y1;
  stamp.covered.reserve(static_cast<size_t>(stamp.width) * stamp.height);
  for (int y = y1; y < y2; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = x1; x < x2; ++x) stamp.covered.push_back(row[x] == kInk ? 1 : 0);
  }
  return stamp;
}

void TextStamp::Paint(QImage& picture, int x, int y, QRgb color) const {
  const int boxX = x + left, boxY = y + top;  // the covered box on the picture
  const int firstColumn = std::max(boxX, 0), endColumn = std::min(boxX + width, picture.width());
  const int firstRow = std::max(boxY, 0), endRow = std::min(boxY + height, picture.height());
  if (firstColumn >= endColumn || firstRow >= endRow) return;
  QRgb* pixels = reinterpret_cast<QRgb*>(picture.bits());
  const qsizetype rowPixels = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  for (int row = firstRow; row < endRow; ++row) {
    const uint8_t* marks = covered.data() + static_cast<size_t>(row - boxY) * width - boxX;
    QRgb* line = pixels + row * rowPixels;
    for (int column = firstColumn; column < endColumn; ++column)
      if (marks[column] != 0) line[column] = color;
  }
}

}  // namespace antpath

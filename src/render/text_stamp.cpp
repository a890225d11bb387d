/*
 * Turns texts into stamps, boxes of marks for covered pixels, and paints them by plain pixel
 * writes. RenderAll measures the texts, draws them in ink on a cleared scratch picture, one band
 * each, and reads the bands back with TakeCovered. Followed builds the stamp of two joined texts
 * from their stamps without a painter, and Paint sets the marked pixels in the colour asked for.
 * The scratch picture belongs to the caller, and each batch clears the part it uses.
 */
#include "render/text_stamp.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace antpath {

namespace {

constexpr QRgb kBackground = 0xff000000;
constexpr QRgb kInk = 0xffffffff;

}  // namespace

std::optional<TextStamp> TextStamp::Render(const QFont& font, const QImage& device,
                                           const QString& text, QImage& scratch) {
  return std::move(RenderAll(font, device, {text}, scratch).front());
}

// Each text in a band of its own, one below the other, all drawn by one painter: a painter
// takes longer to start and to take up a font than to draw a short text. Glyphs drawn at whole
// pixels are the same pixels wherever they are drawn.
std::vector<std::optional<TextStamp>> TextStamp::RenderAll(const QFont& font, const QImage& device,
                                                           const std::vector<QString>& texts,
                                                           QImage& scratch) {
  if (texts.empty()) return {};
  const QFontMetrics metrics(font, &device);
  std::vector<TextStamp> stamps(texts.size());
  std::vector<int> bandTops;
  // Bands stack without gaps: with an advance of 40 and a line height of 15 the margin is 17 and
  // the band 74 x 49, so the next band starts at row 49.
  int width = 1, height = 0;
  for (size_t k = 0; k < texts.size(); ++k) {
    TextStamp& stamp = stamps[k];
    stamp.advance = metrics.horizontalAdvance(texts[k]);
    stamp.lineHeight = metrics.height();
    width = std::max(width, stamp.BandWidth());
    bandTops.push_back(height);
    height += stamp.BandHeight();
  }
  PrepareScratch(scratch, device, width, std::max(height, 1));
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(kInk));
    // drawText takes the baseline, hence the ascent: the cell's top-left corner then lies one
    // margin into the band.
    for (size_t k = 0; k < texts.size(); ++k)
      painter.drawText(stamps[k].Margin(), bandTops[k] + stamps[k].Margin() + metrics.ascent(),
                       texts[k]);
  }
  // A text that fails leaves an empty entry, so entry k still belongs to text k.
  std::vector<std::optional<TextStamp>> taken;
  for (size_t k = 0; k < texts.size(); ++k) {
    if (stamps[k].TakeCovered(scratch, bandTops[k]))
      taken.emplace_back(std::move(stamps[k]));
    else
      taken.emplace_back(std::nullopt);
  }
  return taken;
}

// Glyphs may reach past their cell: accents above, tails below, overhangs at the sides.
int TextStamp::Margin() const {
  return lineHeight + 2;
}

int TextStamp::BandWidth() const {
  return advance + 2 * Margin();
}

int TextStamp::BandHeight() const {
  return lineHeight + 2 * Margin();
}

void TextStamp::PrepareScratch(QImage& scratch, const QImage& device, int width, int height) {
  // The scratch only grows, and is also replaced when the resolution differs, which would change
  // the glyphs: a 200 x 50 picture asked for 100 x 80 becomes 200 x 80.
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
}

bool TextStamp::TakeCovered(const QImage& scratch, int bandTop) {
  const int margin = Margin(), bandWidth = BandWidth(), bandHeight = BandHeight();
  int x1 = bandWidth, y1 = bandHeight, x2 = 0, y2 = 0;
  for (int y = 0; y < bandHeight; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(bandTop + y));
    for (int x = 0; x < bandWidth; ++x) {
      if (row[x] == kBackground) continue;
      // A blend of ink and background, or a coloured pixel, cannot be kept as a mark of 0 or 1, so
      // the text is refused.
      if (row[x] != kInk) return false;
      x1 = std::min(x1, x);
      y1 = std::min(y1, y);
      x2 = std::max(x2, x + 1);
      y2 = std::max(y2, y + 1);
    }
  }
  // The box stays 0 x 0, but the advance still counts when texts are joined.
  if (x1 >= x2) return true;  // blanks only
  // Counted from the cell, not the band: with margin 17 and ink in columns 18 to 28, left is 1 and
  // width 11; ink that overhangs the cell on the left gives a negative left.
  left = x1 - margin;
  top = y1 - margin;
  width = x2 - x1;
  height = y2 - y1;
  covered.reserve(static_cast<size_t>(width) * height);
  for (int y = y1; y < y2; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(bandTop + y));
    for (int x = x1; x < x2; ++x) covered.push_back(row[x] == kInk ? 1 : 0);
  }
  return true;
}

TextStamp TextStamp::Followed(const TextStamp& next) const {
  TextStamp joined;
  joined.advance = advance + next.advance;
  joined.lineHeight = lineHeight;
  TextStamp shifted = next;  // its box in this text's cell
  shifted.left += advance;
  std::vector<const TextStamp*> parts;
  const TextStamp* const both[] = {this, &shifted};
  // A blank text has no box; its zeros would otherwise stretch the joined box to a cell's corner.
  for (const TextStamp* part : both)
    if (part->width > 0) parts.push_back(part);
  if (parts.empty()) return joined;
  int right = INT32_MIN, bottom = INT32_MIN;
  joined.left = joined.top = INT32_MAX;
  for (const TextStamp* part : parts) {
    joined.left = std::min(joined.left, part->left);
    joined.top = std::min(joined.top, part->top);
    right = std::max(right, part->left + part->width);
    bottom = std::max(bottom, part->top + part->height);
  }
  joined.width = right - joined.left;
  joined.height = bottom - joined.top;
  joined.covered.assign(static_cast<size_t>(joined.width) * joined.height, 0);
  for (const TextStamp* part : parts)
    for (int y = 0; y < part->height; ++y)
      for (int x = 0; x < part->width; ++x)
        if (part->covered[static_cast<size_t>(y) * part->width + x] != 0)
          joined.covered[static_cast<size_t>(part->top + y - joined.top) * joined.width +
                         part->left + x - joined.left] = 1;
  return joined;
}

void TextStamp::Paint(QImage& picture, int x, int y, QRgb color) const {
  const int boxX = x + left, boxY = y + top;  // the covered box on the picture
  // With boxX -2 and width 11, columns 0 to 8 are painted, starting at the box's third mark.
  const int firstColumn = std::max(boxX, 0), endColumn = std::min(boxX + width, picture.width());
  const int firstRow = std::max(boxY, 0), endRow = std::min(boxY + height, picture.height());
  if (firstColumn >= endColumn || firstRow >= endRow) return;
  // Pixels are written as QRgb, so the picture needs 32 bits per pixel. bits() detaches a picture
  // whose pixels are shared, a copy that a stamp wholly outside avoids by returning above.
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

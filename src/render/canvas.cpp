#include "render/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace antpath {

namespace {

// A typeface every Debian desktop has (fonts-dejavu-core), so text looks the same everywhere.
constexpr const char* kFontFamily = "DejaVu Sans";
constexpr int kDefaultFontPoints = 8;

struct Box {
  int x1, y1, x2, y2;  // half-open: columns [x1, x2), rows [y1, y2)
};

Box Normalised(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// (dx, dy) from the centre lies inside the ellipse of half-axes a and b.
bool InsideEllipse(double dx, double dy, double a, double b) {
  if (a <= 0 || b <= 0) return false;
  return (dx / a) * (dx / a) + (dy / b) * (dy / b) <= 1;
}

// Rounds the quotient up; the divisor is positive.
int64_t CeilDiv(int64_t dividend, int64_t divisor) {
  const int64_t quotient = dividend / divisor;
  return quotient * divisor < dividend ? quotient + 1 : quotient;
}

// The positions i = 0 ... last whose coordinate start + step * i lies in [lowest, highest];
// first > last when none does.
struct Positions {
  int64_t first, last;
};
Positions Within(int64_t start, int step, int64_t last, int64_t lowest, int64_t highest) {
  if (step > 0) return {std::max<int64_t>(lowest - start, 0), std::min(highest - start, last)};
  return {std::max<int64_t>(start - highest, 0), std::min(start - lowest, last)};
}

// A line walked along its main axis from the end that comes first by column, then row, so that
// it covers the same pixels in both directions: at position i = 0 ... length the main coordinate
// is majorStart + majorStep * i and the cross coordinate crossStart + crossStep * offset, the
// offset OffsetNumerator(i) / Denominator() being the ideal line's i * rise / length rounded, a
// half away from the first end.
struct LineWalk {
  bool acrossRows;  // the main axis is x and the pen runs down a column; else y and along a row
  int majorStart, crossStart;
  int majorStep, crossStep;  // +1 or -1
  int64_t length, rise;  // pixels from end to end along and across the main axis; rise <= length

  static LineWalk Between(QPoint from, QPoint to) {
    if (std::pair(to.x(), to.y()) < std::pair(from.x(), from.y())) std::swap(from, to);
    const int64_t dx = int64_t{to.x()} - from.x(), dy = std::abs(int64_t{to.y()} - from.y());
    const int stepY = from.y() < to.y() ? 1 : -1;
    if (dx >= dy) return {true, from.x(), from.y(), 1, stepY, dx, dy};
    return {false, from.y(), from.x(), stepY, 1, dy, dx};
  }

  int64_t Denominator() const { return std::max<int64_t>(2 * length, 1); }
  int64_t OffsetNumerator(int64_t i) const { return 2 * rise * i + length; }
  // The positions whose offset lies in [lowest, highest], a range within [0, rise].
  Positions WithOffsets(int64_t lowest, int64_t highest) const {
    return {lowest == 0 ? 0 : CeilDiv(2 * length * lowest - length, 2 * rise),
            highest == rise ? length : CeilDiv(2 * length * highest + length, 2 * rise) - 1};
  }
  // The positions where a pen penWidth wide across the line touches a picture majorSize pixels
  // long and crossSize across.
  Positions OnPicture(int majorSize, int crossSize, int penWidth) const {
    const int penFirst = -(penWidth / 2);
    const Positions along = Within(majorStart, majorStep, length, 0, majorSize - 1);
    const Positions offsets =
        Within(crossStart, crossStep, rise, 1 - penWidth - penFirst, crossSize - 1 - penFirst);
    if (along.first > along.last || offsets.first > offsets.last) return {0, -1};
    const Positions across = WithOffsets(offsets.first, offsets.last);
    return {std::max(along.first, across.first), std::min(along.last, across.last)};
  }
};

}  // namespace

Canvas::Canvas(int width, int height) : picture(width, height, QImage::Format_RGB32) {
  picture.fill(Qt::white);
  font.setFamily(kFontFamily);
  font.setStyleStrategy(QFont::NoAntialias);
  SetFontSize(kDefaultFontPoints);
}

int Canvas::Width() const {
  return picture.width();
}
int Canvas::Height() const {
  return picture.height();
}
const QImage& Canvas::Picture() const {
  return picture;
}

void Canvas::SetPenColor(QColor color) {
  penColor = color;
}

void Canvas::SetPenWidth(int pixels) {
  assert(pixels >= 1);
  penWidth = pixels;
}

void Canvas::SetBrushColor(QColor color) {
  brushColor = color;
  brushClear = false;
}

void Canvas::SetBrushClear() {
  brushClear = true;
}

void Canvas::SetFontSize(int points) {
  SetFontHeight(static_cast<int>(std::nearbyint(points * 96.0 / 72.0)));
}

void Canvas::SetFontHeight(int pixels) {
  assert(pixels >= 1);
  font.setPixelSize(pixels);
}

void Canvas::SetFontColor(QColor color) {
  fontColor = color;
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  if (brushClear) return;
  const Box box = Normalised(x1, y1, x2, y2);
  FillBox(box.x1, box.y1, box.x2, box.y2, brushColor.rgb());
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  const Box box = Normalised(x1, y1, x2, y2);
  const int w = penWidth;
  const QRgb pen = penColor.rgb();
  if (!brushClear) FillBox(box.x1 + w, box.y1 + w, box.x2 - w, box.y2 - w, brushColor.rgb());
  FillBox(box.x1, box.y1, box.x2, std::min(box.y1 + w, box.y2), pen);
  FillBox(box.x1, std::max(box.y2 - w, box.y1), box.x2, box.y2, pen);
  FillBox(box.x1, box.y1, std::min(box.x1 + w, box.x2), box.y2, pen);
  FillBox(std::max(box.x2 - w, box.x1), box.y1, box.x2, box.y2, pen);
}

void Canvas::MoveTo(int x, int y) {
  penPosition = QPoint(x, y);
}

void Canvas::LineTo(int x, int y) {
  DrawLine(penPosition, QPoint(x, y));
  penPosition = QPoint(x, y);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  const Box box = Normalised(x1, y1, x2, y2);
  const double centreX = (box.x1 + box.x2) / 2.0, centreY = (box.y1 + box.y2) / 2.0;
  const double a = (box.x2 - box.x1) / 2.0, b = (box.y2 - box.y1) / 2.0;
  const QRgb penRgb = penColor.rgb(), brushRgb = brushColor.rgb();
  const int top = std::max(box.y1, 0), bottom = std::min(box.y2, Height());
  const int left = std::max(box.x1, 0), right = std::min(box.x2, Width());
  if (top >= bottom || left >= right) return;
  const int rowPixels = PixelsPerRow(), pen = penWidth;
  const bool fill = !brushClear;
  QRgb* pixels = Pixels() + top * rowPixels;
  for (int row = top; row < bottom; ++row, pixels += rowPixels) {
    for (int column = left; column < right; ++column) {
      const double dx = column + 0.5 - centreX, dy = row + 0.5 - centreY;
      if (!InsideEllipse(dx, dy, a, b)) continue;
      if (!InsideEllipse(dx, dy, a - pen, b - pen))
        pixels[column] = penRgb;
      else if (fill)
        pixels[column] = brushRgb;
    }
  }
}

void Canvas::TextOut(int x, int y, const std::string& utf8) {
  if (!keepsTexts && !stamps.contains(StampKey(utf8))) {
    PaintText(x, y, QString::fromStdString(utf8));
    return;
  }
  const std::optional<TextStamp>& stamp = StampOf(utf8);
  if (!stamp || fontColor.alpha() != 255) {
    PaintText(x, y, QString::fromStdString(utf8));
    return;
  }
  if (!brushClear) FillBox(x, y, x + stamp->Advance(), y + stamp->LineHeight(), brushColor.rgb());
  stamp->Paint(picture, x, y, fontColor.rgb());
}

void Canvas::PrepareText(const std::string& utf8) {
  StampOf(utf8);
}

void Canvas::PrepareTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> keys;
  std::vector<QString> missing;
  for (const std::string& utf8 : texts) {
    std::string key = StampKey(utf8);
    if (stamps.contains(key)) continue;
    keys.push_back(std::move(key));
    missing.push_back(QString::fromStdString(utf8));
  }
  std::vector<std::optional<TextStamp>> rendered =
      TextStamp::RenderAll(font, picture, missing, stampScratch);
  for (size_t k = 0; k < keys.size(); ++k) stamps.emplace(keys[k], std::move(rendered[k]));
}

void Canvas::PrepareNumbers(uint32_t count) {
  // Every digit, every pair of digits and a hundred numbers of three digits drawn whole.
  constexpr uint32_t kDrawnWhole = 200;
  std::vector<std::string> numbers;
  for (uint32_t number = 0; number < count; ++number) numbers.push_back(std::to_string(number));
  const auto firstJoined = numbers.begin() + std::min(count, kDrawnWhole);
  PrepareTexts({numbers.begin(), firstJoined});
  if (firstJoined == numbers.end()) return;
  const auto joined = [this](const std::string& number) {
    std::optional<TextStamp> stamp = stamps.at(StampKey(number.substr(0, 1)));
    for (size_t k = 1; k < number.size() && stamp; ++k) {
      const std::optional<TextStamp>& digit = stamps.at(StampKey(number.substr(k, 1)));
      stamp = digit ? std::optional(stamp->Followed(*digit)) : std::nullopt;
    }
    return stamp;
  };
  const bool joinable = std::all_of(numbers.begin(), firstJoined, [&](const std::string& number) {
    return joined(number) == stamps.at(StampKey(number));
  });
  if (!joinable) {
    PrepareTexts({firstJoined, numbers.end()});
    return;
  }
  for (auto number = firstJoined; number != numbers.end(); ++number)
    stamps.emplace(StampKey(*number), joined(*number));
}

void Canvas::KeepTexts(bool keep) {
  keepsTexts = keep;
}

void Canvas::RepaintFrom(const Canvas& other) {
  assert(other.picture.size() == picture.size() && other.picture.format() == picture.format());
  // A copy that still shares the other's pixels holds them already; painting on it later gives
  // it pixels of its own.
  if (picture.constBits() != other.picture.constBits())
    std::memcpy(Pixels(), other.picture.constBits(), static_cast<size_t>(picture.sizeInBytes()));
  penColor = other.penColor;
  penWidth = other.penWidth;
  brushColor = other.brushColor;
  brushClear = other.brushClear;
  font = other.font;
  fontColor = other.fontColor;
  penPosition = other.penPosition;
}

QColor Canvas::PenColor() const {
  return penColor;
}
int Canvas::PenWidth() const {
  return penWidth;
}
bool Canvas::BrushIsClear() const {
  return brushClear;
}
QColor Canvas::BrushColor() const {
  return brushColor;
}
QColor Canvas::FontColor() const {
  return fontColor;
}
int Canvas::FontPixels() const {
  return font.pixelSize();
}

std::string Canvas::StampKey(const std::string& utf8) const {
  return std::to_string(font.pixelSize()) + " " + utf8;
}

const std::optional<TextStamp>& Canvas::StampOf(const std::string& utf8) {
  const std::string key = StampKey(utf8);
  auto kept = stamps.find(key);
  if (kept == stamps.end()) {
    const QString text = QString::fromStdString(utf8);
    kept = stamps.emplace(key, TextStamp::Render(font, picture, text, stampScratch)).first;
  }
  return kept->second;
}

// The painter itself, for a text that no stamp draws.
void Canvas::PaintText(int x, int y, const QString& text) {
  const QFontMetrics metrics(font, &picture);
  if (!brushClear)
    FillBox(x, y, x + metrics.horizontalAdvance(text), y + metrics.height(), brushColor.rgb());
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(fontColor);
  painter.drawText(x, y + metrics.ascent(), text);
}

QRgb* Canvas::Pixels() {
  return reinterpret_cast<QRgb*>(picture.bits());
}

int Canvas::PixelsPerRow() const {
  return static_cast<int>(picture.bytesPerLine() / sizeof(QRgb));
}

void Canvas::FillBox(int x1, int y1, int x2, int y2, QRgb color) {
  const int left = std::max(x1, 0), right = std::min(x2, Width());
  const int top = std::max(y1, 0), bottom = std::min(y2, Height());
  if (left >= right || top >= bottom) return;
  const int rowPixels = PixelsPerRow();
  QRgb* row = Pixels() + top * rowPixels;
  for (int y = top; y < bottom; ++y, row += rowPixels) std::fill(row + left, row + right, color);
}

// Only the positions where the pen touches the picture are walked; each stamps the pen's run of
// pixels across the main axis, clipped to the picture.
void Canvas::DrawLine(QPoint from, QPoint to) {
  const LineWalk walk = LineWalk::Between(from, to);
  const int majorSize = walk.acrossRows ? Width() : Height();
  const int crossSize = walk.acrossRows ? Height() : Width();
  const int pen = penWidth, penFirst = -(pen / 2);
  const Positions positions = walk.OnPicture(majorSize, crossSize, pen);
  if (positions.first > positions.last) return;

  // Locals rather than walk's members, which the pixel stores might alias for the compiler.
  QRgb* pixels = Pixels();
  const int64_t rowPixels = PixelsPerRow();
  const int64_t majorPitch = walk.acrossRows ? 1 : rowPixels;
  const int64_t crossPitch = walk.acrossRows ? rowPixels : 1;
  const int majorStep = walk.majorStep, crossStep = walk.crossStep;
  const QRgb color = penColor.rgb();
  const int64_t denominator = walk.Denominator(), twiceRise = 2 * walk.rise;
  const int64_t startNumerator = walk.OffsetNumerator(positions.first);
  int64_t remainder = startNumerator % denominator;
  int64_t major = walk.majorStart + majorStep * positions.first;
  int64_t cross = walk.crossStart + crossStep * (startNumerator / denominator);
  for (int64_t i = positions.first; i <= positions.last; ++i, major += majorStep) {
    const int64_t penTop = std::max<int64_t>(cross + penFirst, 0);
    const int64_t penEnd = std::min<int64_t>(cross + penFirst + pen, crossSize);
    QRgb* pixel = pixels + major * majorPitch + penTop * crossPitch;
    for (int64_t k = penTop; k < penEnd; ++k, pixel += crossPitch) *pixel = color;
    remainder += twiceRise;
    if (remainder >= denominator) {
      remainder -= denominator;
      cross += crossStep;
    }
  }
}

}  // namespace antpath

#include "render/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <utility>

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
  FillBox(box.x1, box.y1, box.x2, box.y2, brushColor);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  const Box box = Normalised(x1, y1, x2, y2);
  const int w = penWidth;
  if (!brushClear) FillBox(box.x1 + w, box.y1 + w, box.x2 - w, box.y2 - w, brushColor);
  FillBox(box.x1, box.y1, box.x2, std::min(box.y1 + w, box.y2), penColor);
  FillBox(box.x1, std::max(box.y2 - w, box.y1), box.x2, box.y2, penColor);
  FillBox(box.x1, box.y1, std::min(box.x1 + w, box.x2), box.y2, penColor);
  FillBox(std::max(box.x2 - w, box.x1), box.y1, box.x2, box.y2, penColor);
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
  const QRgb pen = penColor.rgb(), brush = brushColor.rgb();
  for (int row = std::max(box.y1, 0); row < std::min(box.y2, Height()); ++row) {
    QRgb* pixels = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = std::max(box.x1, 0); column < std::min(box.x2, Width()); ++column) {
      const double dx = column + 0.5 - centreX, dy = row + 0.5 - centreY;
      if (!InsideEllipse(dx, dy, a, b)) continue;
      if (!InsideEllipse(dx, dy, a - penWidth, b - penWidth))
        pixels[column] = pen;
      else if (!brushClear)
        pixels[column] = brush;
    }
  }
}

void Canvas::TextOut(int x, int y, const std::string& utf8) {
  const QString text = QString::fromStdString(utf8);
  const QFontMetrics metrics(font, &picture);
  if (!brushClear)
    FillBox(x, y, x + metrics.horizontalAdvance(text), y + metrics.height(), brushColor);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(fontColor);
  painter.drawText(x, y + metrics.ascent(), text);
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

void Canvas::FillBox(int x1, int y1, int x2, int y2, QColor color) {
  const int left = std::max(x1, 0), right = std::min(x2, Width());
  if (left >= right) return;
  const QRgb rgb = color.rgb();
  for (int row = std::max(y1, 0); row < std::min(y2, Height()); ++row) {
    QRgb* pixels = reinterpret_cast<QRgb*>(picture.scanLine(row));
    std::fill(pixels + left, pixels + right, rgb);
  }
}

void Canvas::StampPen(int x, int y, bool acrossRows) {
  const int first = -(penWidth / 2);
  if (acrossRows)
    FillBox(x, y + first, x + 1, y + first + penWidth, penColor);
  else
    FillBox(x + first, y, x + first + penWidth, y + 1, penColor);
}

// Bresenham's walk, always from the end that comes first by column, then row, so that a line
// covers the same pixels in both directions.
void Canvas::DrawLine(QPoint from, QPoint to) {
  if (std::pair(to.x(), to.y()) < std::pair(from.x(), from.y())) std::swap(from, to);
  const int dx = std::abs(to.x() - from.x()), dy = -std::abs(to.y() - from.y());
  const int stepY = from.y() < to.y() ? 1 : -1;
  const bool acrossRows = dx >= -dy;
  int x = from.x(), y = from.y(), error = dx + dy;
  while (true) {
    StampPen(x, y, acrossRows);
    if (x == to.x() && y == to.y()) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      ++x;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

#include "lab/curve_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace antpath {

namespace {

/// A round step for about `count` axis numbers over `span`: 1, 2 or 5 times a power of 10.
double RoundStep(double span, int count) {
  const double raw = std::max(span, 1e-9) / std::max(count, 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= raw) return factor * power;
  return 10 * power;
}

struct Range {
  double low = INFINITY, high = -INFINITY;
  void Take(const std::optional<double>& value) {
    if (!value) return;
    low = std::min(low, *value);
    high = std::max(high, *value);
  }
  bool Empty() const { return low > high; }
};

/// The pixel mapping of the plot's frame.
struct Frame {
  QRectF box;
  double cycles;
  Range lengths;
  QPointF At(double cycle, double length) const {
    return {box.left() + (cycle - 1) / std::max(cycles - 1, 1.0) * box.width(),
            box.bottom() - (length - lengths.low) / (lengths.high - lengths.low) * box.height()};
  }
};

QString Number(double value) {
  return QString::number(value, 'g', 6);
}

void PaintAxes(QPainter& painter, const Frame& frame) {
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(false);
  painter.setFont(font);
  const double stepX = RoundStep(frame.cycles, static_cast<int>(frame.box.width() / 70));
  for (double cycle = stepX; cycle <= frame.cycles; cycle += stepX) {
    const QPointF at = frame.At(cycle, frame.lengths.low);
    painter.setPen(QColor(232, 232, 232));
    painter.drawLine(QPointF(at.x(), frame.box.top()), at);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(at.x() - 30, at.y() + 3, 60, 14), Qt::AlignHCenter, Number(cycle));
  }
  const double span = frame.lengths.high - frame.lengths.low;
  const double stepY = RoundStep(span, std::max(2, static_cast<int>(frame.box.height() / 40)));
  for (double length = std::ceil(frame.lengths.low / stepY) * stepY;
       length <= frame.lengths.high + 1e-9; length += stepY) {
    const QPointF at = frame.At(1, length);
    painter.setPen(QColor(232, 232, 232));
    painter.drawLine(at, QPointF(frame.box.right(), at.y()));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(at.x() - 64, at.y() - 7, 60, 14), Qt::AlignRight | Qt::AlignVCenter,
                     Number(length));
  }
  painter.setPen(QColor(120, 120, 120));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame.box);
}

void PaintBand(QPainter& painter, const Frame& frame, const Curve& curve) {
  QPolygonF band;
  for (size_t i = 0; i < curve.high.size(); ++i)
    if (curve.high[i] && curve.low[i]) band << frame.At(static_cast<double>(i + 1), *curve.high[i]);
  for (size_t i = curve.low.size(); i-- > 0;)
    if (curve.high[i] && curve.low[i]) band << frame.At(static_cast<double>(i + 1), *curve.low[i]);
  QColor fill = curve.color;
  fill.setAlpha(50);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPolygon(band);
}

void PaintLine(QPainter& painter, const Frame& frame, const Curve& curve) {
  QPainterPath path;
  bool drawing = false;
  for (const size_t i : LinePoints(curve.values)) {
    const QPointF at = frame.At(static_cast<double>(i + 1), *curve.values[i]);
    // A point after a gap starts the line anew.
    if (drawing && curve.values[i - 1])
      path.lineTo(at);
    else
      path.moveTo(at);
    drawing = true;
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(curve.color, 2));
  painter.drawPath(path);
}

/// A row per curve and, below them, the optimum's dashed line.
void PaintLegend(QPainter& painter, const Frame& frame, const std::vector<Curve>& curves,
                 bool optimum) {
  const int lineHeight = 15;
  const int width = 230;
  const int rows = static_cast<int>(curves.size()) + (optimum ? 1 : 0);
  QRectF box(frame.box.right() - width - 6, frame.box.top() + 6, width, lineHeight * rows + 6);
  painter.setPen(QColor(200, 200, 200));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(box);
  const auto row = [&](int index, const QPen& pen, const QString& label) {
    const double y = box.top() + 3 + lineHeight * (index + 0.5);
    painter.setPen(pen);
    painter.drawLine(QPointF(box.left() + 6, y), QPointF(box.left() + 24, y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(box.left() + 30, y - 7, width - 34, 14), Qt::AlignVCenter, label);
  };
  for (size_t i = 0; i < curves.size(); ++i)
    row(static_cast<int>(i), QPen(curves[i].color, 3), curves[i].label);
  if (optimum)
    row(rows - 1, QPen(Qt::black, 1.5, Qt::DashLine),
        QString::fromUtf8("optimum (nejkratší cesta grafem)"));
}

}  // namespace

std::vector<size_t> LinePoints(const std::vector<std::optional<double>>& values) {
  std::vector<size_t> points;
  for (size_t i = 0; i < values.size(); ++i) {
    const bool inside =
        i > 0 && i + 1 < values.size() && values[i - 1] == values[i] && values[i + 1] == values[i];
    if (values[i] && !inside) points.push_back(i);
  }
  return points;
}

CurvePlot::CurvePlot(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(140);
}

QColor CurvePlot::Colour(size_t index) {
  static const QColor kColours[] = {{31, 119, 180}, {214, 39, 40}, {44, 160, 44},   {148, 103, 189},
                                    {255, 127, 14}, {140, 86, 75}, {227, 119, 194}, {127, 127, 127},
                                    {188, 189, 34}, {23, 190, 207}};
  return kColours[index % std::size(kColours)];
}

void CurvePlot::SetCurves(std::vector<Curve> shown, std::optional<double> newOptimum, int cycles) {
  curves = std::move(shown);
  optimum = newOptimum;
  expectedCycles = cycles;
  update();
}

void CurvePlot::SetTitle(const QString& shown) {
  title = shown;
  update();
}

QImage CurvePlot::Picture(QSize size) const {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  Paint(painter, QRect(QPoint(0, 0), size));
  return picture;
}

void CurvePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  Paint(painter, rect());
}

void CurvePlot::Paint(QPainter& painter, QRect box) const {
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(box.adjusted(8, 4, -8, 0), Qt::AlignTop | Qt::AlignHCenter, title);
  Frame frame{QRectF(box).adjusted(70, 24, -14, -24), static_cast<double>(expectedCycles), {}};
  for (const Curve& curve : curves) {
    frame.cycles = std::max(frame.cycles, static_cast<double>(curve.values.size()));
    for (const auto& value : curve.values) frame.lengths.Take(value);
    for (const auto& value : curve.high) frame.lengths.Take(value);
    for (const auto& value : curve.low) frame.lengths.Take(value);
  }
  if (frame.lengths.Empty() || frame.cycles < 1) {
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(120, 120, 120));
    painter.drawText(box, Qt::AlignCenter, QString::fromUtf8("Zatím žádná cesta k cíli"));
    return;
  }
  frame.lengths.Take(optimum);
  const double pad = std::max((frame.lengths.high - frame.lengths.low) * 0.06, 0.5);
  frame.lengths.low -= pad;
  frame.lengths.high += pad;
  frame.cycles = std::max(frame.cycles, 2.0);
  PaintAxes(painter, frame);
  painter.setClipRect(frame.box);
  for (const Curve& curve : curves)
    if (!curve.high.empty()) PaintBand(painter, frame, curve);
  if (optimum) {
    painter.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    painter.drawLine(frame.At(1, *optimum), frame.At(frame.cycles, *optimum));
  }
  for (const Curve& curve : curves) PaintLine(painter, frame, curve);
  painter.setClipping(false);
  PaintLegend(painter, frame, curves, optimum.has_value());
}

}  // namespace antpath

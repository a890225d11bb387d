/*
 * Draws curves over cycles with bands, marks, an optimum line and a clickable legend, and lets the
 * user zoom and hide curves. The setters and the mouse handlers change the data or `view`, then
 * ask for a repaint. Painting derives the frame afresh each time: view.Whole gives the full axes,
 * or none when there is nothing to plot, and view.Shown gives the part in sight. The screen and
 * Picture share one Paint, so an exported image follows the same zoom and hidden curves. Legend
 * rows are computed by the same Legend type for drawing and for clicks, so the two agree.
 */
#include "lab/curve_plot.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "lab/czech.h"

namespace antpath {

namespace {

/// How much one notch of the mouse wheel narrows the axis it zooms.
constexpr double kNotchZoom = 0.8;

/// The room of the axes inside the room of a plot, clear of its title and axis numbers.
QRectF AxesBox(QRect area) {
  // The left margin of 70 holds the y labels, which PaintAxes draws from 68 to 4 pixels left of
  // the axes. An area of 500 by 300 leaves axes of 416 by 252.
  return QRectF(area).adjusted(70, 24, -14, -24);
}

void PaintAxes(QPainter& painter, const PlotFrame& frame) {
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(false);
  painter.setFont(font);
  for (const AxisTick& tick : frame.CycleTicks(70)) {
    const QPointF at(frame.At(tick.at, 0).x(), frame.box.bottom());
    painter.setPen(QColor(232, 232, 232));
    painter.drawLine(QPointF(at.x(), frame.box.top()), at);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(at.x() - 30, at.y() + 3, 60, 14), Qt::AlignHCenter, tick.label);
  }
  for (const AxisTick& tick : frame.YTicks(40)) {
    // The tick is already in the units of the axis, so it is placed by its share of the shown
    // range: 150 on an axis from 100 to 200 lies halfway up the box.
    const double y =
        frame.box.bottom() - (tick.at - frame.y.low) / frame.y.Span() * frame.box.height();
    const QPointF at(frame.box.left(), y);
    painter.setPen(QColor(232, 232, 232));
    painter.drawLine(at, QPointF(frame.box.right(), y));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(at.x() - 68, y - 7, 64, 14), Qt::AlignRight | Qt::AlignVCenter,
                     tick.label);
  }
  painter.setPen(QColor(120, 120, 120));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame.box);
}

// Traces the upper edge from left to right and the lower edge back, so that one closed polygon
// encloses the band. A cycle that lacks either bound gives no point to either edge. Both loops
// index both vectors, so `low` and `high` must have the same length.
void PaintBand(QPainter& painter, const PlotFrame& frame, const Curve& curve) {
  QPolygonF band;
  for (size_t i = 0; i < curve.high.size(); ++i)
    if (curve.high[i] && curve.low[i]) band << frame.At(static_cast<double>(i + 1), *curve.high[i]);
  // The index is unsigned, so it is tested before it is decreased; a condition of i >= 0 would
  // never end the loop.
  for (size_t i = curve.low.size(); i-- > 0;)
    if (curve.high[i] && curve.low[i]) band << frame.At(static_cast<double>(i + 1), *curve.low[i]);
  QColor fill = curve.color;
  fill.setAlpha(50);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPolygon(band);
}

void PaintLine(QPainter& painter, const PlotFrame& frame, const Curve& curve) {
  QPainterPath path;
  bool drawing = false;
  // LinePoints leaves out the inside of flat stretches, yet the line stays whole: a left-out point
  // has a value, so the next point still finds a value before it and is joined. The test of
  // `drawing` comes first because index 0 has no predecessor.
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

/// A line across the axes at each mark's cycle, its label beside its top; a mark outside the
/// cycles shown is left out.
void PaintMarks(QPainter& painter, const PlotFrame& frame, const std::vector<CurveMark>& marks) {
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(false);
  painter.setFont(font);
  for (const CurveMark& mark : marks) {
    if (mark.cycle < frame.cycles.low || mark.cycle > frame.cycles.high) continue;
    // In the middle of a pixel column, so that the line is that column in the mark's colour.
    const double x = std::floor(frame.At(mark.cycle, 0).x()) + 0.5;
    painter.setPen(QPen(CurvePlot::MarkColour(), 1, Qt::DashLine));
    painter.drawLine(QPointF(x, frame.box.top()), QPointF(x, frame.box.bottom()));
    painter.drawText(QRectF(x + 3, frame.box.top() + 2, 120, 13), Qt::AlignLeft, mark.label);
  }
}

/// The legend in the top right corner of the axes: a row per curve and, below them, the
/// optimum's dashed line.
struct Legend {
  static constexpr int kRowHeight = 15;
  static constexpr int kWidth = 230;
  QRectF box;

  // Three pixels of padding lie above and below the rows. Two curves and the optimum make 3 rows,
  // a box 51 pixels high whose last row starts 33 below its top.
  Legend(const QRectF& axes, int rows)
      : box(axes.right() - kWidth - 6, axes.top() + 6, kWidth, kRowHeight * rows + 6) {}
  QRectF Row(int index) const {
    return {box.left(), box.top() + 3 + kRowHeight * index, box.width(), kRowHeight};
  }
};

/// A curve's row: a box ticked while it is shown, its colour, its label.
void PaintCurveEntry(QPainter& painter, QRectF row, const Curve& curve, bool shown) {
  const QRectF tick(row.left() + 5, row.center().y() - 4.5, 9, 9);
  painter.setPen(QColor(90, 90, 90));
  painter.setBrush(Qt::white);
  painter.drawRect(tick);
  if (shown) {
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPolyline(
        QPolygonF({tick.topLeft() + QPointF(1.5, 4.5), tick.topLeft() + QPointF(4, 7.5),
                   tick.topLeft() + QPointF(8, 1.5)}));
  }
  QColor colour = curve.color;
  if (!shown) colour.setAlpha(70);
  painter.setPen(QPen(colour, 3));
  painter.drawLine(QPointF(row.left() + 19, row.center().y()),
                   QPointF(row.left() + 35, row.center().y()));
  painter.setPen(shown ? Qt::black : QColor(150, 150, 150));
  painter.drawText(row.adjusted(40, 0, -4, 0), Qt::AlignVCenter, curve.label);
}

void PaintLegend(QPainter& painter, const QRectF& axes, const std::vector<Curve>& curves,
                 const PlotView& view, bool optimum) {
  // LegendEntry must count the rows in the same way, the optimum's included, to build the same
  // box.
  const int rows = static_cast<int>(curves.size()) + (optimum ? 1 : 0);
  const Legend legend(axes, rows);
  painter.setPen(QColor(200, 200, 200));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(legend.box);
  for (size_t i = 0; i < curves.size(); ++i)
    PaintCurveEntry(painter, legend.Row(static_cast<int>(i)), curves[i],
                    !view.Hidden(curves[i].label));
  if (!optimum) return;
  const QRectF row = legend.Row(rows - 1);
  painter.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
  painter.drawLine(QPointF(row.left() + 19, row.center().y()),
                   QPointF(row.left() + 35, row.center().y()));
  painter.setPen(Qt::black);
  painter.drawText(row.adjusted(40, 0, -4, 0), Qt::AlignVCenter,
                   Czech("optimum (nejkratší cesta grafem)"));
}

}  // namespace

// Picks the indices a line needs, so that a long run with a steady best length costs few points.
// For none, 120, 120, 120, 110 the result is 1, 3, 4: both ends of the flat stretch stay and only
// its middle goes. Values are compared exactly, and the first and last entries are kept whenever
// they have a value.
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
  setToolTip(
      Czech("Kolečko myši přiblíží osu cyklů kolem kurzoru, s Ctrl osu y; dvojklik nebo "
            "„Celý graf“ ukáže celý graf; klepnutí na křivku v legendě ji skryje nebo "
            "ukáže"));
  // The controls come before ShowView, which uses the two widgets made there. This widget has no
  // layout of its own, so the row is given its size by hand, and PlotArea later relies on that
  // height.
  controls = BuildControls();
  controls->setGeometry(QRect(QPoint(0, 0), controls->sizeHint()));
  ShowView();
}

QWidget* CurvePlot::BuildControls() {
  // The y axis' scale and the way back from a zoom, above the plot.
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(6, 2, 6, 0);
  auto* scaleLabel = new QLabel(Czech("Osa y:"));
  scaleChoice = new QComboBox;
  scaleChoice->setObjectName("plotScale");
  scaleChoice->addItem(Czech("nejlepší délka"));
  scaleChoice->addItem(Czech("odchylka od optima v % (log.)"));
  scaleChoice->setToolTip(
      Czech("Nejlepší délka, nebo o kolik procent je delší než optimum, na logaritmické ose: "
            "kolonie blízko optima se rozestoupí; odchylka pod 0,01 % (i nulová) leží na "
            "spodní čáře „≤ 0,01 %“"));
  scaleLabel->setBuddy(scaleChoice);
  showAll = new QToolButton;
  showAll->setObjectName("plotShowAll");
  showAll->setText(Czech("Celý graf"));
  showAll->setToolTip(Czech("Zruší přiblížení a ukáže obě osy celé (také dvojklik do grafu)"));
  layout->addWidget(scaleLabel);
  layout->addWidget(scaleChoice);
  layout->addWidget(showAll);
  // Connected only after the items are added: the first addItem changes the current index, and the
  // handler would then reach ShowView before `showAll` exists.
  connect(scaleChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
    view.SetScale(index == 1 ? YScale::GapLog : YScale::Length);
    ShowView();
  });
  connect(showAll, &QToolButton::clicked, this, [this] {
    view.ShowAll();
    ShowView();
  });
  return row;
}

QColor CurvePlot::Colour(size_t index) {
  static const QColor kColours[] = {{31, 119, 180}, {214, 39, 40}, {44, 160, 44},   {148, 103, 189},
                                    {255, 127, 14}, {140, 86, 75}, {227, 119, 194}, {127, 127, 127},
                                    {188, 189, 34}, {23, 190, 207}};
  // Colours repeat after ten curves, so index 12 has the colour of index 2.
  return kColours[index % std::size(kColours)];
}

// Leaves `view` alone, so zoom and hidden curves outlast an update of the data. It ends in
// ShowView, not just update, because the scale choice depends on whether there is an optimum.
void CurvePlot::SetCurves(std::vector<Curve> shown, std::optional<double> newOptimum, int cycles) {
  curves = std::move(shown);
  optimum = newOptimum;
  expectedCycles = cycles;
  ShowView();
}

void CurvePlot::SetMarks(std::vector<CurveMark> shown) {
  marks = std::move(shown);
  update();
}

void CurvePlot::SetTitle(const QString& shown) {
  title = shown;
  update();
}

QImage CurvePlot::Picture(QSize size) const {
  QImage picture(size, QImage::Format_RGB32);
  // A new QImage has undefined pixels, and Paint does not fill its background, so this has to come
  // first.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  Paint(painter, QRect(QPoint(0, 0), size));
  return picture;
}

std::optional<PlotFrame> CurvePlot::ShownFrame() const {
  const auto whole = view.Whole(AxesBox(PlotArea()), curves, optimum, expectedCycles);
  if (!whole) return std::nullopt;
  return view.Shown(*whole);
}

QRectF CurvePlot::LegendEntry(size_t index) const {
  const int rows = static_cast<int>(curves.size()) + (optimum ? 1 : 0);
  return Legend(AxesBox(PlotArea()), rows).Row(static_cast<int>(index));
}

// The plot begins below the row of controls. Painting, the wheel and the legend clicks all start
// from this rectangle, so they have to keep sharing it.
QRect CurvePlot::PlotArea() const {
  return rect().adjusted(0, controls->height(), 0, 0);
}

// Brings the buttons in line with the state and repaints; call it after each change to `view` or
// `optimum`. The scale can be chosen only with a known optimum, as the gap in percent is measured
// from it.
void CurvePlot::ShowView() {
  scaleChoice->setEnabled(optimum.has_value());
  showAll->setEnabled(view.Zoomed());
  update();
}

void CurvePlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  Paint(painter, PlotArea());
}

void CurvePlot::wheelEvent(QWheelEvent* event) {
  const auto whole = view.Whole(AxesBox(PlotArea()), curves, optimum, expectedCycles);
  // An ignored event passes on to the parent widget, so a surrounding scroll area can still scroll
  // when the pointer is off the axes or the wheel moves sideways only.
  if (!whole || !whole->box.contains(event->position()) || event->angleDelta().y() == 0) {
    event->ignore();
    return;
  }
  // Qt reports 120 units for a usual notch. One notch up gives 0.8, two give 0.64 and one down
  // gives 1 / 0.8 = 1.25, so opposite turns cancel out; finer devices give fractions of a notch.
  const double factor = std::pow(kNotchZoom, event->angleDelta().y() / 120.0);
  if (event->modifiers() & Qt::ControlModifier)
    view.ZoomY(*whole, event->position(), factor);
  else
    view.ZoomCycles(*whole, event->position(), factor);
  ShowView();
}

void CurvePlot::mousePressEvent(QMouseEvent* event) {
  for (size_t i = 0; i < curves.size(); ++i)
    if (event->button() == Qt::LeftButton && LegendEntry(i).contains(event->position())) {
      // Hiding goes by label, not by index, so it still fits when the curves are replaced in
      // another order, and curves with equal labels are hidden together.
      view.ToggleHidden(curves[i].label);
      ShowView();
      return;
    }
  QWidget::mousePressEvent(event);
}

void CurvePlot::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  view.ShowAll();
  ShowView();
}

// The order sets what covers what: bands lie under the optimum and the marks, the curves above
// those and the legend on top. The axes are drawn before clipping starts, as their numbers lie
// outside the box.
void CurvePlot::Paint(QPainter& painter, QRect box) const {
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(box.adjusted(8, 4, -8, 0), Qt::AlignTop | Qt::AlignHCenter, title);
  const QRectF axes = AxesBox(box);
  const auto whole = view.Whole(axes, curves, optimum, expectedCycles);
  if (!whole) {
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(QColor(120, 120, 120));
    const bool anyHidden = std::any_of(
        curves.begin(), curves.end(), [&](const Curve& curve) { return view.Hidden(curve.label); });
    painter.drawText(box, Qt::AlignCenter,
                     anyHidden ? Czech("Křivky jsou skryté: klepnutím v legendě je ukážete")
                               : Czech("Zatím žádná cesta k cíli"));
    // With every curve hidden there may be no frame, but the legend is still drawn, since a click
    // in it is the way to bring a curve back.
    if (anyHidden) PaintLegend(painter, axes, curves, view, optimum.has_value());
    return;
  }
  const PlotFrame frame = view.Shown(*whole);
  PaintAxes(painter, frame);
  // A zoomed frame shows only part of the data, and without the clip the rest would run over the
  // title and the axis numbers.
  painter.setClipRect(frame.box);
  for (const Curve& curve : curves)
    if (!curve.high.empty() && !view.Hidden(curve.label)) PaintBand(painter, frame, curve);
  if (optimum) {
    painter.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    painter.drawLine(frame.At(frame.cycles.low, *optimum), frame.At(frame.cycles.high, *optimum));
  }
  PaintMarks(painter, frame, marks);
  for (const Curve& curve : curves)
    if (!view.Hidden(curve.label)) PaintLine(painter, frame, curve);
  painter.setClipping(false);
  PaintLegend(painter, axes, curves, view, optimum.has_value());
}

}  // namespace antpath

// The watched run's best-length curve: its line goes through every value but those inside a run
// of equal values, and it draws the same picture as the line through every value. The study's
// plot as the user looks into it: curves hidden from the legend, the wheel's zoom, the way back.

#include "lab/curve_plot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace antpath {
namespace {

constexpr std::nullopt_t kNone = std::nullopt;

struct PointsCase {
  const char* name;
  std::vector<std::optional<double>> values;
  std::vector<size_t> points;
};

const PointsCase kPointsCases[] = {
    {"no values", {}, {}},
    {"a single value", {5}, {0}},
    {"two equal values", {5, 5}, {0, 1}},
    {"a run's ends only", {9, 7, 7, 7, 7, 3}, {0, 1, 4, 5}},
    {"every value differs", {9, 8, 7}, {0, 1, 2}},
    {"none before the first arrival", {kNone, kNone, 6, 6, 6}, {2, 4}},
    {"a gap ends and starts a run", {4, 4, 4, kNone, 4, 4, 4}, {0, 2, 4, 6}},
    {"a value rising again", {5, 5, 5, 8, 8, 8}, {0, 2, 3, 5}},
};

TEST(CurvePlotLine, GoesThroughTheEndsOfEveryRunOfEqualValues) {
  for (const PointsCase& c : kPointsCases) EXPECT_EQ(LinePoints(c.values), c.points) << c.name;
}

/// A best length per cycle over `cycles`: none for the first few, then falling at random
/// improvements and holding between them.
std::vector<std::optional<double>> BestSoFar(size_t cycles, std::mt19937& random) {
  std::vector<std::optional<double>> best(cycles);
  double length = 300;
  for (size_t i = 7; i < cycles; ++i) {
    if (std::uniform_int_distribution<int>(0, 299)(random) == 0)
      length -= std::uniform_real_distribution<double>(0.01, 9)(random);
    best[i] = length;
  }
  return best;
}

/// The line through `indices` of `values` in a plot of `size`, cycle along x, 300 at the top and
/// 100 at the bottom, in the plot's pen.
QImage LineThrough(const std::vector<std::optional<double>>& values,
                   const std::vector<size_t>& indices, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  for (const size_t i : indices) {
    const QPointF at(static_cast<double>(i) / static_cast<double>(values.size()) * size.width(),
                     (300 - *values[i]) / 200 * size.height());
    path.elementCount() == 0 ? path.moveTo(at) : path.lineTo(at);
  }
  painter.setPen(QPen(CurvePlot::Colour(0), 2));
  painter.drawPath(path);
  return picture;
}

TEST(CurvePlotLine, DrawsTheSamePictureAsTheLineThroughEveryValue) {
  std::mt19937 random(20000);
  for (const size_t cycles : {300u, 5000u, 20000u}) {
    const std::vector<std::optional<double>> best = BestSoFar(cycles, random);
    std::vector<size_t> every;
    for (size_t i = 0; i < best.size(); ++i)
      if (best[i]) every.push_back(i);
    const std::vector<size_t> points = LinePoints(best);
    EXPECT_LT(points.size(), every.size() / 20) << cycles;
    EXPECT_EQ(LineThrough(best, points, {900, 190}), LineThrough(best, every, {900, 190}))
        << cycles << " cycles";
  }
}

/// Two colonies over 101 cycles: one falling from 130 to 110, one holding at 125 with a band
/// from 112 to 140 that reaches above the other, on a scene whose optimum is 100.
class CurvePlotView : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::optional<double>> falling, holding, below, above;
    for (int cycle = 1; cycle <= 101; ++cycle) {
      falling.push_back(130 - 0.2 * (cycle - 1));
      holding.push_back(125);
      below.push_back(112);
      above.push_back(140);
    }
    curves = {{"falling", CurvePlot::Colour(0), falling, {}, {}},
              {"holding", CurvePlot::Colour(1), holding, below, above}};
    plot.resize(640, 300);
    plot.SetCurves(curves, 100, 0);
  }

  void Send(QEvent& event) { QApplication::sendEvent(&plot, &event); }
  void Click(QPointF at, QEvent::Type type = QEvent::MouseButtonPress) {
    QMouseEvent event(type, at, plot.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    Send(event);
  }
  void Wheel(QPointF at, int notches, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWheelEvent event(at, plot.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    Send(event);
  }
  PlotFrame Frame() const {
    const auto frame = plot.ShownFrame();
    EXPECT_TRUE(frame.has_value());
    return frame.value_or(PlotFrame{});
  }
  /// The picture of `shown`'s axes left of the legend.
  static QImage Axes(CurvePlot& shown) {
    const QRect axes = shown.ShownFrame().value_or(PlotFrame{}).box.toRect();
    return shown.grab().toImage().copy(axes.adjusted(0, 0, -250, 0));
  }

  /// The columns of `shown`'s axes, left of the legend, that hold the marks' colour.
  static std::vector<int> MarkedColumns(CurvePlot& shown) {
    const QImage axes = CurvePlotView::Axes(shown);
    std::vector<int> columns;
    for (int x = 0; x < axes.width(); ++x)
      for (int y = 0; y < axes.height(); ++y)
        if (axes.pixelColor(x, y) == CurvePlot::MarkColour()) {
          columns.push_back(x);
          break;
        }
    return columns;
  }

  std::vector<Curve> curves;
  CurvePlot plot;
};

TEST_F(CurvePlotView, ALegendClickHidesACurveAndItsBandAndRescales) {
  CurvePlot alone;
  alone.resize(plot.size());
  alone.SetCurves({curves[0]}, 100, 0);
  ASSERT_NE(Axes(plot), Axes(alone)) << "the holding curve is drawn";
  Click(plot.LegendEntry(1).center());
  EXPECT_EQ(Axes(plot), Axes(alone)) << "neither its line nor its band, the axes as without it";
  // The optimum 100 up to the falling curve's 130, padded by 6 % of the 30 each way.
  EXPECT_NEAR(Frame().y.low, 98.2, 1e-9);
  EXPECT_NEAR(Frame().y.high, 131.8, 1e-9);
  plot.SetCurves(curves, 100, 0);
  EXPECT_EQ(Axes(plot), Axes(alone)) << "still hidden as the study's curves come again";
  Click(plot.LegendEntry(1).center());
  EXPECT_NE(Axes(plot), Axes(alone)) << "a second click shows it again";
}

TEST_F(CurvePlotView, TheWheelZoomsTheCyclesRoundTheCursor) {
  const PlotFrame whole = Frame();
  ASSERT_EQ(whole.cycles, (AxisRange{1, 101}));
  const double x = whole.At(21, 120).x();
  Wheel({x, whole.box.center().y()}, 1);
  // A notch leaves 0.8 of the 100 cycles, a fifth of them before cycle 21 as before: 5 to 85.
  EXPECT_NEAR(Frame().cycles.low, 5, 1e-9);
  EXPECT_NEAR(Frame().cycles.high, 85, 1e-9);
  EXPECT_NEAR(Frame().CycleAt(x), 21, 1e-9);
  EXPECT_EQ(Frame().y, whole.y) << "the y axis stays";
}

TEST_F(CurvePlotView, CtrlAndTheWheelZoomTheYAxisRoundTheCursor) {
  const PlotFrame whole = Frame();
  const double row = whole.At(1, 120).y();
  Wheel({whole.box.center().x(), row}, 2, Qt::ControlModifier);
  EXPECT_NEAR(Frame().y.Span(), whole.y.Span() * 0.64, 1e-9);
  EXPECT_NEAR(Frame().YAt(row), 120, 1e-9);
  EXPECT_EQ(Frame().cycles, whole.cycles);
}

TEST_F(CurvePlotView, ADoubleClickOrTheButtonShowsItAllAgain) {
  const PlotFrame whole = Frame();
  auto* showAll = plot.findChild<QToolButton*>("plotShowAll");
  ASSERT_NE(showAll, nullptr);
  EXPECT_FALSE(showAll->isEnabled()) << "nothing to undo yet";
  const QPointF middle = whole.box.center();
  Wheel(middle, 3);
  Wheel(middle, 1, Qt::ControlModifier);
  ASSERT_NE(Frame().cycles, whole.cycles);
  EXPECT_TRUE(showAll->isEnabled());
  Click(middle, QEvent::MouseButtonDblClick);
  EXPECT_EQ(Frame().cycles, whole.cycles);
  EXPECT_EQ(Frame().y, whole.y);
  Wheel(middle, 3);
  showAll->click();
  EXPECT_EQ(Frame().cycles, whole.cycles);
}

TEST_F(CurvePlotView, TheGapScaleIsChosenOnlyWithAnOptimum) {
  auto* scale = plot.findChild<QComboBox*>("plotScale");
  ASSERT_NE(scale, nullptr);
  scale->setCurrentIndex(1);
  EXPECT_EQ(Frame().scale, YScale::GapLog);
  // From a gap of 10 % (the falling curve's end, 110) up to 40 % (the band's top, 140).
  EXPECT_LT(Frame().y.low, 1);
  EXPECT_GT(Frame().y.high, std::log10(40));
  plot.SetCurves({{"falling", CurvePlot::Colour(0), {130, 120}, {}, {}}}, std::nullopt, 0);
  EXPECT_FALSE(scale->isEnabled());
  EXPECT_EQ(Frame().scale, YScale::Length) << "no optimum to measure a gap from";
}

TEST_F(CurvePlotView, MarksStandAtTheirCyclesAndFollowTheZoom) {
  ASSERT_TRUE(MarkedColumns(plot).empty()) << "no marks before they are set";
  plot.SetMarks({{21, "+ překážka"}, {41, "alfa 2"}});
  const auto columnOf = [this](double cycle) {
    return static_cast<int>(std::floor(Frame().At(cycle, 120).x() - Frame().box.left()));
  };
  std::vector<int> columns = MarkedColumns(plot);
  ASSERT_FALSE(columns.empty());
  EXPECT_NEAR(columns.front(), columnOf(21), 1);
  EXPECT_TRUE(std::any_of(columns.begin(), columns.end(),
                          [&](int x) { return std::abs(x - columnOf(41)) <= 1; }));
  // Zoomed to cycles 5 to 85 round cycle 21, the first mark moves with its cycle.
  Wheel({Frame().At(21, 120).x(), Frame().box.center().y()}, 1);
  columns = MarkedColumns(plot);
  ASSERT_FALSE(columns.empty());
  EXPECT_NEAR(columns.front(), columnOf(21), 1);
  plot.SetMarks({});
  EXPECT_TRUE(MarkedColumns(plot).empty());
}

}  // namespace
}  // namespace antpath

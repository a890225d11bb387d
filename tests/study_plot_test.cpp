#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "study/pictures/plot.h"

namespace antpath {

namespace {

const QColor kFirstCurve(0, 90, 200);
const QColor kSecondCurve(220, 40, 30);

size_t PixelsOf(const QImage& picture, QColor colour, int fromRow = 0, int toRow = kPlotHeight) {
  size_t count = 0;
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) == colour) ++count;
  return count;
}

/// The number of runs of 7 to 9 pixels of the colour in the row: dashes, not solid lines.
int Dashes(const QImage& picture, int y, QColor colour) {
  int dashes = 0, length = 0;
  for (int x = 0; x <= picture.width(); ++x) {
    if (x < picture.width() && picture.pixelColor(x, y) == colour) {
      ++length;
      continue;
    }
    if (length >= 7 && length <= 9) ++dashes;
    length = 0;
  }
  return dashes;
}

int LowestRowOf(const QImage& picture, QColor colour) {
  for (int y = picture.height() - 1; y >= 0; --y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) == colour) return y;
  return -1;
}

PlotSeries Falling(const char* label, double from, double to, size_t cycles) {
  PlotSeries series{label, {}};
  for (size_t i = 0; i < cycles; ++i)
    series.values.push_back(from + (to - from) * static_cast<double>(i) / (cycles - 1));
  return series;
}

TEST(StudyPlot, EveryCurveAppearsInItsColourAndTheOptimumAsADashedLine) {
  const QImage picture = ConvergencePlot(
      {Falling("strategie 1", 40, 30, 100), Falling("strategie 2", 38, 31, 100)}, 29.0, ".");
  ASSERT_EQ(picture.size(), QSize(kPlotWidth, kPlotHeight));
  EXPECT_GT(PixelsOf(picture, kFirstCurve), 500u);
  EXPECT_GT(PixelsOf(picture, kSecondCurve), 500u);
  // The optimum, below both curves, is a row of dashes across the plot between the lower curve
  // and the x axis (a solid black line).
  const int lowestCurve =
      std::max(LowestRowOf(picture, kFirstCurve), LowestRowOf(picture, kSecondCurve));
  int dashedRows = 0;
  for (int y = lowestCurve + 1; y < kPlotHeight; ++y)
    if (Dashes(picture, y, Qt::black) > 30) ++dashedRows;
  EXPECT_EQ(dashedRows, 2);  // a pen 2 pixels wide
}

/// The columns holding more than 15 runs of 7 to 9 pixels of the colour: dashed lines upright.
std::vector<int> DashedColumns(const QImage& picture, QColor colour) {
  std::vector<int> columns;
  for (int x = 0; x < picture.width(); ++x) {
    int dashes = 0, length = 0;
    for (int y = 0; y <= picture.height(); ++y) {
      if (y < picture.height() && picture.pixelColor(x, y) == colour) {
        ++length;
        continue;
      }
      if (length >= 7 && length <= 9) ++dashes;
      length = 0;
    }
    if (dashes > 15) columns.push_back(x);
  }
  return columns;
}

TEST(StudyPlot, AChangeOfTheWorldIsADashedGreyLineAtItsCycle) {
  const QColor grey(128, 128, 128);
  const std::vector<PlotSeries> curves = {Falling("strategie 1", 40, 30, 100)};
  EXPECT_TRUE(DashedColumns(ConvergencePlot(curves, 29.0, "."), grey).empty());
  const std::vector<int> columns =
      DashedColumns(ConvergencePlot(curves, 29.0, ".", {{25, "změna 1"}, {75, "změna 2"}}), grey);
  ASSERT_EQ(columns.size(), 2u);
  // Cycles 0 to 100 span the plot area from x 72 to 780: 25 and 75 lie a quarter in from its ends.
  EXPECT_EQ(columns[0], 72 + 177);
  EXPECT_EQ(columns[1], 72 + 531);
}

TEST(StudyPlot, ACurveWithoutValuesYetStartsWhereItsValuesStart) {
  PlotSeries late{"strategie 3", std::vector<std::optional<double>>(50)};
  late.values.insert(late.values.end(), 50, 20.0);
  const QImage picture = ConvergencePlot({late}, std::nullopt, ",");
  // The flat curve fills its later half only: it reaches right but not left of the middle.
  int leftmost = kPlotWidth, rightmost = 0;
  for (int y = 0; y < kPlotHeight; ++y)
    for (int x = 0; x < kPlotWidth; ++x)
      if (picture.pixelColor(x, y) == kFirstCurve) {
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
  const int middle = (72 + kPlotWidth - 20) / 2;
  EXPECT_GT(leftmost, middle - 10);
  EXPECT_GT(rightmost, kPlotWidth - 40);
}

const QColor kLegendFrame(128, 128, 128);

/// The row of the x axis: the lowest row that is black over most of the picture's width.
int AxisRow(const QImage& picture) {
  for (int y = picture.height() - 1; y >= 0; --y) {
    int black = 0;
    for (int x = 0; x < picture.width(); ++x) black += picture.pixelColor(x, y) == Qt::black;
    if (black > picture.width() / 2) return y;
  }
  return -1;
}

/// What the legend shows in its column of samples, top to bottom: the colour of every line or
/// dash it crosses; a row of text only leaves a gap.
struct LegendColumn {
  std::vector<QColor> samples;
  std::vector<int> starts;  ///< row of each sample
  int bottom = -1;          ///< row of the frame's lower side
};

LegendColumn SamplesOfTheLegend(const QImage& picture) {
  int left = picture.width(), top = picture.height(), bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) == kLegendFrame) {
        left = std::min(left, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  LegendColumn column;
  column.bottom = bottom;
  const int x = left + 10;  // inside the first dash of the optimum's sample and every line
  for (int y = top + 1, previous = -1; y < bottom; ++y) {
    const QColor colour = picture.pixelColor(x, y);
    if (colour != Qt::white && previous != y - 1) {
      column.samples.push_back(colour);
      column.starts.push_back(y);
    }
    if (colour != Qt::white) previous = y;
  }
  return column;
}

// The legend holds 20 rows inside the plot area: every curve when they fit beside the optimum,
// else the first ones and a row of text counting the others.
TEST(StudyPlot, TheLegendShowsTheCurvesThatFitAndCountsTheOthers) {
  struct Case {
    const char* name;
    int curves;
    std::optional<double> optimum;
    int shown;
    bool countRow;
  };
  const Case cases[] = {
      {"nineteen curves and the optimum fit", 19, 29.0, 19, false},
      {"two thousand curves and the optimum", 2000, 29.0, 18, true},
      {"two thousand curves without an optimum", 2000, std::nullopt, 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PlotSeries> series;
    for (int i = 0; i < c.curves; ++i)
      series.push_back(Falling(("kolonie" + std::to_string(i)).c_str(), 40, 30 + i % 7, 20));
    const QImage picture = ConvergencePlot(series, c.optimum, ".");
    EXPECT_LT(LowestRowOf(picture, kLegendFrame), AxisRow(picture)) << "inside the plot area";
    const LegendColumn column = SamplesOfTheLegend(picture);
    const size_t lines = static_cast<size_t>(c.shown) + (c.optimum ? 1 : 0);
    ASSERT_EQ(column.samples.size(), lines);
    EXPECT_EQ(column.samples[0], kFirstCurve);
    EXPECT_EQ(column.samples[1], kSecondCurve);
    const int pitch = column.starts[1] - column.starts[0];
    if (c.optimum) {
      EXPECT_EQ(column.samples.back(), Qt::black);
      const int lastStep = column.starts[lines - 1] - column.starts[lines - 2];
      EXPECT_EQ(lastStep, (c.countRow ? 2 : 1) * pitch) << "a row of text between";
    } else {
      EXPECT_GT(column.bottom - column.starts.back(), pitch) << "a row of text below";
    }
  }
}

TEST(StudyPlot, NoValuesAtAllStillGiveAFramedPlot) {
  const QImage picture =
      ConvergencePlot({PlotSeries{"strategie 1", {std::nullopt}}}, std::nullopt, ".");
  EXPECT_EQ(picture.size(), QSize(kPlotWidth, kPlotHeight));
  EXPECT_EQ(PixelsOf(picture, kFirstCurve, 0, 40), 0u);
}

TEST(StudyPlot, PngBytesDecodeToThePlotSize) {
  const std::string png =
      PngBytes(ConvergencePlot({Falling("strategie 1", 40, 30, 10)}, 30.0, "."), "plot.png");
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const QImage read = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                       static_cast<int>(png.size()), "PNG");
  EXPECT_EQ(read.size(), QSize(kPlotWidth, kPlotHeight));
}

}  // namespace

}  // namespace antpath

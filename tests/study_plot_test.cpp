#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/app_error.h"
#include "study/plot.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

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

TEST(StudyPlot, NoValuesAtAllStillGiveAFramedPlot) {
  const QImage picture =
      ConvergencePlot({PlotSeries{"strategie 1", {std::nullopt}}}, std::nullopt, ".");
  EXPECT_EQ(picture.size(), QSize(kPlotWidth, kPlotHeight));
  EXPECT_EQ(PixelsOf(picture, kFirstCurve, 0, 40), 0u);
}

TEST(StudyPlot, SavedFileDecodesAsPngOfThePlotSize) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path file = fs::path(folder.path().toStdString()) / "plot.png";
  SavePlot(ConvergencePlot({Falling("strategie 1", 40, 30, 10)}, 30.0, "."), file);
  const QImage read(QString::fromStdString(file.string()), "PNG");
  EXPECT_EQ(read.size(), QSize(kPlotWidth, kPlotHeight));
}

TEST(StudyPlot, SavingOntoAFolderNamesTheFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path file = fs::path(folder.path().toStdString()) / "plot.png";
  fs::create_directory(file);
  try {
    SavePlot(ConvergencePlot({}, std::nullopt, "."), file);
    ADD_FAILURE() << "saved";
  } catch (const AppError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
  }
}

}  // namespace

}  // namespace antpath

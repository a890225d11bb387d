// The watched run's best-length curve: its line goes through every value but those inside a run
// of equal values, and it draws the same picture as the line through every value.

#include "lab/curve_plot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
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

}  // namespace
}  // namespace antpath

#include "study/pictures/pheromone_map.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "search/colony.h"
#include "search/shortest_path.h"
#include "search/yard.h"
#include "study/pictures/plot.h"

namespace antpath {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kBestWalk(0, 150, 60);
const QColor kStrongest(170, 0, 0);

/// 20 x 20 with two obstacles between the start (1, 1) and the goal (19, 19), robot size 1.
std::unique_ptr<tYard> TwoBlockGraph() {
  auto yard = std::make_unique<tYard>(20, 20);
  yard->robotMargin = 1;
  yard->AddBlock(4, 4, 8, 12);
  yard->AddBlock(10, 8, 16, 14);
  PrepareGraph(*yard, 1, 1, 19, 19, 2);
  return yard;
}

/// The area is 760 pixels square from (20, 20): 38 pixels per unit, y upwards.
QPointF Pixel(const tNode& node) {
  return {20 + node.x * 38.0, 20 + (20 - node.y) * 38.0};
}

bool NearColour(const QImage& picture, QPointF at, QColor colour, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int x = static_cast<int>(std::lround(at.x())) + dx;
      const int y = static_cast<int>(std::lround(at.y())) + dy;
      if (picture.valid(x, y) && picture.pixelColor(x, y) == colour) return true;
    }
  return false;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a, ap = p - a;
  const double t = std::clamp(QPointF::dotProduct(ap, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
  const QPointF nearest = a + ab * t;
  return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

/// The pheromone per edge in neighbour-list order: 1, and `strong` on one edge both ways.
std::vector<float> PheromoneWith(const tYard& yard, uint32_t a, uint32_t b, float strong) {
  std::vector<float> values;
  for (uint32_t i = 0; i < yard.nodeCount; ++i)
    for (const uint32_t j : yard.neighbours[i])
      values.push_back((i == a && j == b) || (i == b && j == a) ? strong : 1);
  return values;
}

TEST(StudyPheromoneMap, ShowsTheShortestWalkDashedWhereDijkstraPutItAndNowhereElse) {
  const std::unique_ptr<tYard> graph = TwoBlockGraph();
  const std::vector<uint32_t> optimum = ShortestStartGoalPath(*graph);
  ASSERT_GE(optimum.size(), 3u);
  const std::vector<float> pheromone = PheromoneWith(*graph, 0, graph->neighbours[0][0], 50);
  const std::vector<uint32_t> noWalk;
  const QImage picture = PheromoneMap({*graph, pheromone, noWalk, optimum, {}}, ".");

  std::vector<std::pair<QPointF, QPointF>> segments;
  for (size_t i = 1; i < optimum.size(); ++i)
    segments.push_back({Pixel(*graph->nodes[optimum[i - 1]]), Pixel(*graph->nodes[optimum[i]])});
  // The middle of every dash (8 on, 5 off from each end of a segment) is black.
  for (const auto& [a, b] : segments) {
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    for (double d = 4; d + 4 < length; d += 13)
      EXPECT_TRUE(NearColour(picture, a + (b - a) * (d / length), kBlack, 1))
          << "dash at " << d << " of " << length;
  }
  // Above the legend, every black pixel lies on the shortest walk.
  size_t black = 0;
  for (int y = 0; y < 20 + 760; ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixelColor(x, y) != kBlack) continue;
      ++black;
      double nearest = INFINITY;
      for (const auto& [a, b] : segments)
        nearest = std::min(nearest, DistanceToSegment(QPointF(x, y), a, b));
      ASSERT_LE(nearest, 2.0) << "a black pixel at (" << x << ", " << y << ")";
    }
  EXPECT_GT(black, 100u);
}

TEST(StudyPheromoneMap, TheStrongestEdgeInTheTopColourAndTheBestWalkInGreen) {
  const std::unique_ptr<tYard> graph = TwoBlockGraph();
  const std::vector<uint32_t> walk = ShortestStartGoalPath(*graph);
  // The strongest edge: the first one from the first node off the walk.
  uint32_t from = 0;
  while (std::find(walk.begin(), walk.end(), from) != walk.end()) ++from;
  const uint32_t to = graph->neighbours[from][0];
  const std::vector<float> pheromone = PheromoneWith(*graph, from, to, 50);
  const QImage picture = PheromoneMap({*graph, pheromone, walk, {}, {}}, ".");
  const QPointF middle = (Pixel(*graph->nodes[from]) + Pixel(*graph->nodes[to])) / 2;
  EXPECT_TRUE(NearColour(picture, middle, kStrongest, 0));
  for (size_t i = 1; i < walk.size(); ++i) {
    const QPointF middleOfWalk =
        (Pixel(*graph->nodes[walk[i - 1]]) + Pixel(*graph->nodes[walk[i]])) / 2;
    EXPECT_TRUE(NearColour(picture, middleOfWalk, kBestWalk, 1));
  }
}

TEST(StudyPheromoneMap, PngBytesDecodeToTheMapSize) {
  const std::unique_ptr<tYard> graph = TwoBlockGraph();
  const std::vector<float> pheromone(PheromoneWith(*graph, 0, graph->neighbours[0][0], 1));
  const std::string png = PngBytes(
      PheromoneMap({*graph, pheromone, {}, ShortestStartGoalPath(*graph), {}}, ","), "map.png");
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                   static_cast<int>(png.size()), "PNG"));
  EXPECT_EQ(decoded.size(), MapSize(*graph));
}

// The strongest edge wherever it lies in the edge list: of the first node, of one in the middle,
// of the goal, the last. Its middle is in the top colour, and no pixel of that colour lies off it.
TEST(StudyPheromoneMap, TheStrongestEdgeIsDrawnWhereverItsSlotIs) {
  const std::unique_ptr<tYard> graph = TwoBlockGraph();
  const uint32_t middle = graph->nodeCount / 2, goal = graph->nodeCount - 1;
  struct Case {
    const char* name;
    uint32_t from, to;
  };
  const Case cases[] = {
      {"first node, first edge", 0, graph->neighbours[0].front()},
      {"a middle node, last edge", middle, graph->neighbours[middle].back()},
      {"the goal, last edge", goal, graph->neighbours[goal].back()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.from > 0 || c.to > 0);
    const std::vector<float> pheromone = PheromoneWith(*graph, c.from, c.to, 50);
    const QImage picture = PheromoneMap({*graph, pheromone, {}, {}, {}}, ".");
    const QPointF a = Pixel(*graph->nodes[c.from]), b = Pixel(*graph->nodes[c.to]);
    EXPECT_TRUE(NearColour(picture, (a + b) / 2, kStrongest, 0));
    size_t strongest = 0;
    for (int y = 0; y < 20 + 760; ++y)
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, y) != kStrongest) continue;
        ++strongest;
        ASSERT_LE(DistanceToSegment(QPointF(x, y), a, b), 2.5) << "at (" << x << ", " << y << ")";
      }
    EXPECT_GT(strongest, 20u);
  }
}

/// Sets the pheromone of edge a - b both ways.
void Lay(const tYard& yard, std::vector<float>& values, uint32_t a, uint32_t b, float value) {
  size_t k = 0;
  for (uint32_t i = 0; i < yard.nodeCount; ++i)
    for (const uint32_t j : yard.neighbours[i]) {
      if ((i == a && j == b) || (i == b && j == a)) values[k] = value;
      ++k;
    }
}

// The legend below the square area: 20 + 760 + 14, three caption lines of 18 pixels and 8 more;
// its bar from x = 20, 300 columns of the scale from the least pheromone to the most.
constexpr int kCaptionTop = 20 + 760 + 14, kCaptionLine = 18;
constexpr int kBarLeft = 20, kBarColumns = 300, kBarRow = kCaptionTop + 3 * kCaptionLine + 8 + 7;

int ColourDistance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

/// The column of the legend's bar nearest in colour to `colour`, the first of equal ones.
int NearestOnTheBar(const QImage& picture, QColor colour) {
  int nearest = kBarLeft;
  for (int x = kBarLeft; x < kBarLeft + kBarColumns; ++x)
    if (ColourDistance(picture.pixelColor(x, kBarRow), colour) <
        ColourDistance(picture.pixelColor(nearest, kBarRow), colour))
      nearest = x;
  return nearest;
}

// The legend calls the scale logarithmic: values a decade apart lie equal steps apart along it.
// Beside edges of 1, three edges of 10, 100 and 1000 take the colours of the bar a third, two
// thirds and all of the way along it.
TEST(StudyPheromoneMap, EdgesADecadeApartTakeColoursEqualStepsApartOnTheLegendsScale) {
  const std::unique_ptr<tYard> graph = TwoBlockGraph();
  const uint32_t middle = graph->nodeCount / 2, goal = graph->nodeCount - 1;
  struct Case {
    const char* name;
    uint32_t from, to;
    float pheromone;
    double along;  ///< of the bar
  };
  const Case cases[] = {
      {"a tenth of the most, a third along", 0, graph->neighbours[0].front(), 10, 1.0 / 3},
      {"a hundredth, two thirds", middle, graph->neighbours[middle].back(), 100, 2.0 / 3},
      {"the most, at the end", goal, graph->neighbours[goal].back(), 1000, 1},
  };
  std::vector<float> pheromone = PheromoneWith(*graph, 0, 0, 1);
  for (const Case& c : cases) Lay(*graph, pheromone, c.from, c.to, c.pheromone);
  const QImage picture = PheromoneMap({*graph, pheromone, {}, {}, {}}, ".");
  ASSERT_EQ(picture.pixelColor(kBarLeft, kBarRow), QColor(215, 222, 235)) << "the bar's start";
  ASSERT_EQ(picture.pixelColor(kBarLeft + kBarColumns - 1, kBarRow), kStrongest);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPointF a = Pixel(*graph->nodes[c.from]), b = Pixel(*graph->nodes[c.to]);
    const QPoint edge = ((a + b) / 2).toPoint();
    const int column = kBarLeft + static_cast<int>(std::lround(c.along * (kBarColumns - 1)));
    EXPECT_NEAR(NearestOnTheBar(picture, picture.pixelColor(edge)), column, 1);
  }
}

// The second caption line: the best length, its ratio to the optimum (best / optimum, 1 or more)
// and the optimum, where a canvas writes it alone.
TEST(StudyPheromoneMap, TheCaptionGivesTheBestLengthsRatioToTheOptimum) {
  const std::unique_ptr<tYard> graph = TwoBlockGraph();
  const std::vector<float> pheromone = PheromoneWith(*graph, 0, 0, 1);
  MapCaption caption;
  caption.bestLength = 30;
  caption.optimum = 20;
  const QImage picture = PheromoneMap({*graph, pheromone, {}, {}, caption}, ".");
  Canvas alone(picture.width(), picture.height());
  alone.SetBrushClear();
  alone.SetFontHeight(13);
  alone.SetFontColor(kBlack);
  alone.TextOut(20, kCaptionTop + kCaptionLine, "Nejlepší délka 30.000 = 1.5000 × optimum 20.000");
  const QRect line(0, kCaptionTop + kCaptionLine, picture.width(), kCaptionLine);
  EXPECT_TRUE(picture.copy(line).convertToFormat(QImage::Format_RGB32) ==
              alone.Picture().copy(line).convertToFormat(QImage::Format_RGB32))
      << "the line reads otherwise";
}

// The area keeps its proportions: its longer side takes 760 pixels, the picture as tall as the
// area and the legend (140 pixels below the area's 20 + h + 14), a tall area in the middle.
TEST(StudyPheromoneMap, TheAreaKeepsItsProportionsAndFillsThePicture) {
  struct Case {
    const char* name;
    uint16_t sizeX, sizeY;
    QPointF lowerLeft, upperRight;  ///< pixels of (0, 0) and (sizeX, sizeY)
    int height;
  };
  const Case cases[] = {
      {"square", 20, 20, {20, 780}, {780, 20}, 20 + 760 + 14 + 126},
      // 760 x 45.6: 46 pixels of the legend's place.
      {"wide", 1000, 60, {20, 65.6}, {780, 20}, 20 + 46 + 14 + 126},
      {"tall", 60, 1000, {377.2, 780}, {422.8, 20}, 20 + 760 + 14 + 126},
      // A side of no length is placed as one of a unit: 76 x 760, the line in its middle.
      {"no width", 0, 10, {362, 780}, {362, 20}, 20 + 760 + 14 + 126},
      {"no size", 0, 0, {20, 20}, {20, 20}, 20 + 760 + 14 + 126},
      // 760 x 0.0116: one pixel of the legend's place.
      {"largest width, one high", 65535, 1, {20, 20.5}, {780, 20.5}, 20 + 1 + 14 + 126},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tYard graph(c.sizeX, c.sizeY);
    EXPECT_EQ(MapSize(graph), QSize(800, c.height));
    const QPointF lowerLeft = MapPixel(graph, 0, 0), upperRight = MapPixel(graph, c.sizeX, c.sizeY);
    EXPECT_NEAR(lowerLeft.x(), c.lowerLeft.x(), 1e-9);
    EXPECT_NEAR(lowerLeft.y(), c.lowerLeft.y(), 0.5);
    EXPECT_NEAR(upperRight.x(), c.upperRight.x(), 1e-9);
    EXPECT_NEAR(upperRight.y(), c.upperRight.y(), 0.5);
  }
}

// A run that never arrived: every edge holds what it started with. The map draws them all in
// the palest colour and no best walk, nor its key.
TEST(StudyPheromoneMap, ARunWithoutArrivalDrawsNoBestWalkAndAFlatScale) {
  const std::unique_ptr<tYard> graph = TwoBlockGraph();
  const uint32_t from = graph->nodeCount / 2, to = graph->neighbours[from].front();
  const std::vector<float> pheromone = PheromoneWith(*graph, from, to, 1);
  MapCaption caption;
  caption.runs = 5;
  caption.run = 3;
  const QImage picture =
      PheromoneMap({*graph, pheromone, {}, ShortestStartGoalPath(*graph), caption}, ".");
  EXPECT_TRUE(NearColour(picture, (Pixel(*graph->nodes[from]) + Pixel(*graph->nodes[to])) / 2,
                         QColor(215, 222, 235), 0));
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      ASSERT_NE(picture.pixelColor(x, y), kBestWalk) << "at (" << x << ", " << y << ")";
}

// Coordinates of 1e8 and more, far beyond the picture: the obstacle is drawn to the right of
// x = 12 up to the area's edge, and nothing overflows.
TEST(StudyPheromoneMap, FarCoordinatesAreClippedOnTheirSide) {
  auto yard = std::make_unique<tYard>(20, 20);
  yard->robotMargin = 1;
  yard->AddBlock(12, 8, 1e8f, 12);
  PrepareGraph(*yard, 1, 1, 5, 19, 2);
  const std::vector<float> pheromone = PheromoneWith(*yard, 0, 0, 1);
  const QImage picture = PheromoneMap({*yard, pheromone, {}, {}, {}}, ".");
  const QColor obstacle(170, 170, 170);
  const int row = static_cast<int>(20 + (20 - 10) * 38.0);
  EXPECT_EQ(picture.pixelColor(20 + 13 * 38, row), obstacle);
  EXPECT_EQ(picture.pixelColor(779, row), obstacle);
  EXPECT_NE(picture.pixelColor(20 + 11 * 38, row), obstacle);
}

/// 40 x 30 with 12 obstacles from `seed`, robot size 0.5: a graph of some hundred edges.
std::unique_ptr<tYard> RandomGraph(uint32_t seed) {
  auto yard = std::make_unique<tYard>(40, 30);
  yard->robotMargin = 0.5f;
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> x(2, 34), y(2, 24), side(1, 4);
  for (int k = 0; k < 12; ++k) {
    const float x1 = x(generator), y1 = y(generator);
    yard->AddBlock(x1, y1, x1 + side(generator), y1 + side(generator));
  }
  PrepareGraph(*yard, 0, 0, 40, 30, 2);
  return yard;
}

QImage DrawnEdges(const tYard& graph, const std::vector<float>& pheromone,
                  const PheromoneScale& scale, bool faintLayerFirst) {
  Canvas canvas(500, 400);
  canvas.SetBrushColor(QColor(255, 255, 255));
  canvas.FillRect(0, 0, 500, 400);
  const MapPlacement placement = MapPlacement::Filling(graph, QRect(10, 10, 480, 380));
  MapPainter painter(canvas, graph, placement);
  painter.Obstacles();
  if (faintLayerFirst) {
    painter.FaintEdges();
    painter.EdgesAboveBottom(pheromone, scale);
  } else {
    painter.Edges(pheromone, scale);
  }
  return canvas.Picture().copy();
}

// A watched run's frames draw the faint edges once and the others over them: the picture of
// all the edges drawn each time, on random graphs where a share of the edges (none, some, all)
// keeps the smallest pheromone and the others spread over three decades.
TEST(StudyPheromoneMap, EdgesOverTheFaintLayerAreThePictureOfEveryEdge) {
  struct Case {
    const char* name;
    double atBottom;  // the share of edges at the smallest pheromone
    double flat;      // where a flat scale puts every edge
  };
  const Case cases[] = {
      {"most at the bottom", 0.8, 0}, {"some at the bottom", 0.3, 0}, {"none at the bottom", 0, 0},
      {"flat at the bottom", 1, 0},   {"flat at the top", 1, 1},
  };
  for (const Case& c : cases)
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      const std::unique_ptr<tYard> graph = RandomGraph(seed);
      std::mt19937 generator(seed);
      std::uniform_real_distribution<double> unit(0, 1);
      std::vector<float> pheromone;
      for (uint32_t i = 0; i < graph->nodeCount; ++i)
        for (size_t k = 0; k < graph->neighbours[i].size(); ++k)
          pheromone.push_back(unit(generator) < c.atBottom
                                  ? 0.5f
                                  : static_cast<float>(0.5 * std::pow(1000.0, unit(generator))));
      const PheromoneScale scale(pheromone, c.flat);
      EXPECT_EQ(DrawnEdges(*graph, pheromone, scale, true),
                DrawnEdges(*graph, pheromone, scale, false));
    }
}

}  // namespace

}  // namespace antpath

/*
 * Paints the pheromone on a yard's edges into an image, together with two walks and a legend.
 * PheromoneMap works from back to front, so each layer covers the ones before it: obstacles,
 * edges, nodes, the best walk, the dashed shortest walk, the legend. Everything on the map is
 * placed by MapPixel, and edges and legend take their colours from the same LogScale, so a colour
 * on the map can be read off the legend. Drawing functions that widen the pen set it back to 1 for
 * the next ones.
 */
#include "study/pheromone_map.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <string>

#include "render/canvas.h"
#include "search/yard.h"
#include "study/figures.h"

namespace antpath {

namespace {

constexpr int kLegendTop = kMapMargin + kMapArea + 14;
constexpr int kScaleLeft = kMapMargin, kScaleWidth = 300, kScaleHeight = 14;
constexpr int kFontPixels = 13;
constexpr double kDashOn = 8, kDashOff = 5;  // pixels of the shortest walk's dashes and gaps
constexpr int kNodeRadius = 1, kEndRadius = 5;

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrownBox(228, 228, 228);
const QColor kObstacle(170, 170, 170);
const QColor kNode(90, 90, 90);
const QColor kBestWalk(0, 150, 60);
const QColor kStart(30, 90, 220);
const QColor kGoal(220, 40, 30);
/// The colour scale from the least pheromone to the most: pale, blue, orange, dark red.
const QColor kScale[] = {QColor(215, 222, 235), QColor(110, 160, 215), QColor(245, 160, 30),
                         QColor(170, 0, 0)};

// Mixes each channel linearly and rounds it: 110 and 245 at t = 0.5 give 177.5, so 178. t has to
// lie in [0, 1] to keep the channels in range.
QColor Blend(QColor a, QColor b, double t) {
  const auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

/// The colour of t in [0, 1] along the scale.
QColor ScaleColour(double t) {
  const double place = std::clamp(t, 0.0, 1.0) * (std::size(kScale) - 1);
  // Capped at the last but one colour so that low + 1 exists. t = 1 gives place 3 and low 2, hence
  // the last colour in full; t = 0.5 gives place 1.5, halfway from blue to orange.
  const size_t low = std::min(static_cast<size_t>(place), std::size(kScale) - 2);
  return Blend(kScale[low], kScale[low + 1], place - static_cast<double>(low));
}

/// The logarithmic position of pheromone values between the smallest and the largest.
class LogScale {
 public:
  explicit LogScale(const std::vector<float>& values) {
    // Without values both ends are 1, so the legend still has a number to show.
    low = high = values.empty() ? 1 : values.front();
    for (const float v : values) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  // Needs positive values because of the logarithm. From 0.01 to 100, the value 1 lies at log(100)
  // / log(10000) = 0.5. When all values are equal the quotient would be 0 / 0, so they get the top
  // colour instead.
  double Position(float value) const {
    if (!(high > low)) return 1;
    return std::log(value / low) / std::log(high / low);
  }
  // The inverse of Position: from 0.01 to 100, t = 0.5 gives 0.01 * 10000^0.5 = 1. With equal ends
  // it gives that one value for every t.
  float At(double t) const { return static_cast<float>(low * std::pow(high / low, t)); }

 private:
  float low, high;
};

QPoint Pixel(const tYard& graph, const tNode& node) {
  return MapPixel(graph, node.x, node.y).toPoint();
}

void Line(Canvas& canvas, QPoint from, QPoint to) {
  canvas.MoveTo(from.x(), from.y());
  canvas.LineTo(to.x(), to.y());
}

void DrawObstacles(Canvas& canvas, const tYard& graph) {
  // All grown boxes are painted before the first obstacle, so the grown box of one cannot cover a
  // neighbouring obstacle.
  for (const bool grown : {true, false}) {
    canvas.SetBrushColor(grown ? kGrownBox : kObstacle);
    for (const auto& block : graph.blocks) {
      const QPointF a = grown ? MapPixel(graph, block->outerX1, block->outerY1)
                              : MapPixel(graph, block->x1, block->y1);
      const QPointF b = grown ? MapPixel(graph, block->outerX2, block->outerY2)
                              : MapPixel(graph, block->x2, block->y2);
      canvas.FillRect(a.toPoint().x(), a.toPoint().y(), b.toPoint().x(), b.toPoint().y());
    }
  }
}

// Indices into the graph's nodes, with from < to.
struct Edge {
  uint16_t from, to;
  float pheromone;
};

/// Every edge once, the weakest first.
std::vector<Edge> EdgesByPheromone(const tYard& graph, const std::vector<float>& pheromone) {
  std::vector<Edge> edges;
  size_t k = 0;
  for (uint16_t i = 0; i < graph.nodeCount; ++i)
    for (const uint16_t j : graph.neighbours[i]) {
      // The values run parallel to the neighbour lists, one for each direction of an edge, so k
      // must advance for skipped directions too. With neighbours 0: {1, 2}, 1: {0}, 2: {0}, the
      // values 0 and 1 are used and 2 and 3 passed over.
      const float value = pheromone[k++];
      if (i < j) edges.push_back({i, j, value});
    }
  // Weakest first lets strong edges be drawn over weak ones. The stable sort keeps equal edges in
  // node order, so the same input gives the same picture.
  std::stable_sort(edges.begin(), edges.end(),
                   [](const Edge& a, const Edge& b) { return a.pheromone < b.pheromone; });
  return edges;
}

void DrawEdges(Canvas& canvas, const tYard& graph, const std::vector<Edge>& edges,
               const LogScale& scale) {
  for (const Edge& edge : edges) {
    const double t = scale.Position(edge.pheromone);
    canvas.SetPenColor(ScaleColour(t));
    // The width grows by thirds of the scale: 1 pixel up to 1/3, 2 up to 2/3, 3 above, so t = 0.5
    // gives 2.
    canvas.SetPenWidth(1 + static_cast<int>(t > 1.0 / 3) + static_cast<int>(t > 2.0 / 3));
    Line(canvas, Pixel(graph, *graph.nodes[edge.from]), Pixel(graph, *graph.nodes[edge.to]));
  }
  canvas.SetPenWidth(1);
}

void Disc(Canvas& canvas, QPoint centre, int radius, QColor colour) {
  canvas.SetPenColor(colour);
  canvas.SetBrushColor(colour);
  // The box is 2 * radius + 1 wide, 3 for radius 1, the extra 1 being for the centre pixel.
  canvas.Ellipse(centre.x() - radius, centre.y() - radius, centre.x() + radius + 1,
                 centre.y() + radius + 1);
}

void DrawNodes(Canvas& canvas, const tYard& graph) {
  // The last two nodes are the start and the goal, in that order, and get larger discs of their
  // own. The graph must hold at least these two.
  for (uint16_t i = 0; i + 2 < graph.nodeCount; ++i)
    Disc(canvas, Pixel(graph, *graph.nodes[i]), kNodeRadius, kNode);
  Disc(canvas, Pixel(graph, *graph.nodes[graph.nodeCount - 2]), kEndRadius, kStart);
  Disc(canvas, Pixel(graph, *graph.nodes[graph.nodeCount - 1]), kEndRadius, kGoal);
}

void DrawWalk(Canvas& canvas, const tYard& graph, const std::vector<uint16_t>& walk) {
  canvas.SetPenColor(kBestWalk);
  canvas.SetPenWidth(2);
  // A walk of fewer than two nodes, such as an empty one, draws nothing.
  for (size_t i = 1; i < walk.size(); ++i)
    Line(canvas, Pixel(graph, *graph.nodes[walk[i - 1]]), Pixel(graph, *graph.nodes[walk[i]]));
  canvas.SetPenWidth(1);
}

/// Dashes from `from` to `to`, the first one starting at `from`.
void Dashed(Canvas& canvas, QPointF from, QPointF to) {
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  // Dashes start every 13 pixels and the last is cut at the end: a length of 30 gives 0 to 8, 13
  // to 21 and 26 to 30. A length of 0 skips the loop and with it the division by zero.
  for (double d = 0; d < length; d += kDashOn + kDashOff) {
    const QPointF a = from + along * (d / length);
    const QPointF b = from + along * (std::min(d + kDashOn, length) / length);
    Line(canvas, a.toPoint(), b.toPoint());
  }
}

// Drawn over the best walk, whose green shows through the gaps where both take the same edge. The
// dashes begin anew at every node.
void DrawDashedWalk(Canvas& canvas, const tYard& graph, const std::vector<uint16_t>& walk) {
  canvas.SetPenColor(kBlack);
  canvas.SetPenWidth(2);
  for (size_t i = 1; i < walk.size(); ++i) {
    const tNode& a = *graph.nodes[walk[i - 1]];
    const tNode& b = *graph.nodes[walk[i]];
    Dashed(canvas, MapPixel(graph, a.x, a.y), MapPixel(graph, b.x, b.y));
  }
  canvas.SetPenWidth(1);
}

/// A pheromone value in four significant digits, in scientific notation far from 1.
std::string ValueText(float value, std::string_view separator) {
  if (value >= 0.01f && value < 1e5f) {
    // Fewer decimals for larger numbers: 12.34 has the exponent 1 and gets 2 decimals, 0.5 has -1
    // and gets 4. From 10000 up the difference is negative, so it is held at 0.
    const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(value))));
    return FixedText(value, decimals, separator);
  }
  // The value must be above 0 for the logarithm. 250000 has the exponent 5 and becomes 2.50e5,
  // with the given separator.
  const int exponent = static_cast<int>(std::floor(std::log10(value)));
  return FixedText(value / std::pow(10.0, exponent), 2, separator) + "e" + std::to_string(exponent);
}

void DrawLegend(Canvas& canvas, const LogScale& scale, std::string_view separator) {
  for (int x = 0; x < kScaleWidth; ++x) {
    // Dividing by the width less 1 gives the last column exactly t = 1, the colour of the largest
    // value.
    canvas.SetBrushColor(ScaleColour(static_cast<double>(x) / (kScaleWidth - 1)));
    canvas.FillRect(kScaleLeft + x, kLegendTop, kScaleLeft + x + 1, kLegendTop + kScaleHeight);
  }
  canvas.SetPenColor(kBlack);
  // The frame is drawn over the finished strip, so the brush has to be cleared or the rectangle
  // would fill it.
  canvas.SetBrushClear();
  canvas.Rectangle(kScaleLeft - 1, kLegendTop - 1, kScaleLeft + kScaleWidth + 1,
                   kLegendTop + kScaleHeight + 1);
  canvas.SetFontHeight(kFontPixels);
  canvas.SetFontColor(kBlack);
  const int labelRow = kLegendTop + kScaleHeight + 4;
  // The middle label is the geometric mean of the ends, not their average, because the scale is
  // logarithmic.
  for (const double t : {0.0, 0.5, 1.0}) {
    const int x = kScaleLeft + static_cast<int>(t * (kScaleWidth - 1));
    // Moves the last label left, to start 60 pixels before the end of the strip, so that its text
    // has room there.
    canvas.TextOut(std::min(x, kScaleLeft + kScaleWidth - 60), labelRow,
                   ValueText(scale.At(t), separator));
  }
  canvas.TextOut(kScaleLeft, labelRow + 20, "feromon na hraně (logaritmická stupnice)");
  const int keyLeft = kScaleLeft + kScaleWidth + 60, keyLine = 40;
  canvas.SetPenColor(kBestWalk);
  canvas.SetPenWidth(2);
  Line(canvas, {keyLeft, kLegendTop + 7}, {keyLeft + keyLine, kLegendTop + 7});
  canvas.SetPenWidth(1);
  canvas.TextOut(keyLeft + keyLine + 10, kLegendTop, "nejlepší cesta běhu");
  canvas.SetPenColor(kBlack);
  canvas.SetPenWidth(2);
  Dashed(canvas, QPointF(keyLeft, kLegendTop + 31), QPointF(keyLeft + keyLine, kLegendTop + 31));
  canvas.SetPenWidth(1);
  canvas.TextOut(keyLeft + keyLine + 10, kLegendTop + 24, "nejkratší cesta grafem");
}

}  // namespace

QPointF MapPixel(const tYard& graph, double x, double y) {
  // One scale for both axes keeps the yard's proportions, and the 1 prevents a division by zero
  // for a yard without size.
  const double scale = kMapArea / std::max<double>({graph.sizeX, graph.sizeY, 1});
  // y grows upwards in the yard and downwards in the image, hence the subtraction. In a yard of
  // 200 by 100, y = 100 lands on the top margin and y = 0 half of kMapArea below it.
  return {kMapMargin + x * scale, kMapMargin + (graph.sizeY - y) * scale};
}

QImage PheromoneMap(const PheromoneView& view, std::string_view decimalSeparator) {
  Canvas canvas(kMapWidth, kMapHeight);
  canvas.SetBrushColor(kWhite);
  canvas.FillRect(0, 0, kMapWidth, kMapHeight);
  // Spans all the values, including those of the directions that EdgesByPheromone passes over.
  const LogScale scale(view.pheromone);
  DrawObstacles(canvas, view.graph);
  DrawEdges(canvas, view.graph, EdgesByPheromone(view.graph, view.pheromone), scale);
  DrawNodes(canvas, view.graph);
  DrawWalk(canvas, view.graph, view.bestWalk);
  DrawDashedWalk(canvas, view.graph, view.optimum);
  DrawLegend(canvas, scale, decimalSeparator);
  return canvas.Picture();
}

}  // namespace antpath

/*
 * Draws a graph, the pheromone a run left on its edges, and two walks through it. PheromoneMap
 * paints a canvas white and has a MapPainter lay obstacles, edges, nodes and walks over one
 * another, so the order of the calls decides what covers what; the caption and the legend go
 * below. MapPlacement turns model units into pixels, PheromoneScale turns a value into a position
 * from 0 to 1, and ScaleColour turns that position into a colour. The painter keeps references, so
 * its canvas, graph and placement must outlive it.
 */
#include "study/pictures/pheromone_map.h"

#include <QColor>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "render/canvas.h"
#include "render/pixel.h"
#include "search/yard.h"
#include "study/run/figures.h"

namespace antpath {

namespace {

constexpr int kLegendGap = 14;  // pixels between the area and the legend
// CaptionLines returns three lines on each of its paths; MapSize and the legend's position reserve
// room for kCaptionLines, so a further line would run into the legend.
constexpr int kCaptionLine = 18, kCaptionLines = 3, kBottomMargin = 16;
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

QColor Blend(QColor a, QColor b, double t) {
  const auto mix = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

/// The colour of t in [0, 1] along the scale.
QColor ScaleColour(double t) {
  // With four colours the place runs from 0 to 3: t = 0.5 gives 1.5, halfway between blue and
  // orange, which is (178, 160, 123).
  const double place = std::clamp(t, 0.0, 1.0) * (std::size(kScale) - 1);
  // At t = 1 the place is 3; capping the index at 2 keeps low + 1 inside the array, and the blend
  // then yields the last colour itself.
  const size_t low = std::min(static_cast<size_t>(place), std::size(kScale) - 2);
  return Blend(kScale[low], kScale[low + 1], place - static_cast<double>(low));
}

/// A pixel in whole numbers, rounded as QPointF::toPoint rounds.
QPoint Whole(QPointF pixel) {
  return QPointF(ClippedPixel(pixel.x()), ClippedPixel(pixel.y())).toPoint();
}

void Line(Canvas& canvas, QPoint from, QPoint to) {
  canvas.MoveTo(from.x(), from.y());
  canvas.LineTo(to.x(), to.y());
}

struct Edge {
  uint32_t from, to;
  float pheromone;
};

/// Every edge once whose pheromone `keep` keeps, the weakest first.
template <typename Keep>
std::vector<Edge> EdgesByPheromone(const tYard& graph, const std::vector<float>& pheromone,
                                   Keep keep) {
  std::vector<Edge> edges;
  size_t k = 0;
  for (uint32_t i = 0; i < graph.nodeCount; ++i)
    for (const uint32_t j : graph.neighbours[i]) {
      // The counter moves on for each neighbour entry, also for those skipped below, because
      // `pheromone` holds a value per entry. An edge listed in rows 2 and 5 takes its value from
      // row 2.
      const float value = pheromone[k++];
      if (i < j && keep(value)) edges.push_back({i, j, value});
    }
  // A stable sort leaves edges of equal pheromone in node order, so their overlaps come out the
  // same each time.
  std::stable_sort(edges.begin(), edges.end(),
                   [](const Edge& a, const Edge& b) { return a.pheromone < b.pheromone; });
  return edges;
}

/// `edges` in the colours and widths of their pheromone on `scale`, in their order.
void DrawEdges(Canvas& canvas, const tYard& graph, const MapPlacement& placement,
               const std::vector<Edge>& edges, const PheromoneScale& scale) {
  for (const Edge& edge : edges) {
    const double t = scale.Position(edge.pheromone);
    canvas.SetPenColor(ScaleColour(t));
    // Position 0.2 gives 1 pixel, 0.5 gives 2 and 0.9 gives 3; exactly a third still gives 1.
    canvas.SetPenWidth(1 + static_cast<int>(t > 1.0 / 3) + static_cast<int>(t > 2.0 / 3));
    Line(canvas, placement.Pixel(*graph.nodes[edge.from]), placement.Pixel(*graph.nodes[edge.to]));
  }
  // The width stays set on the canvas, and Disc sets colours but no width: without this the nodes
  // would get the last edge's thick rim.
  canvas.SetPenWidth(1);
}

// Pen and brush share the colour, so the rim is part of the disc: radius 5 fills a box of 11
// pixels.
void Disc(Canvas& canvas, QPoint centre, int radius, QColor colour) {
  canvas.SetPenColor(colour);
  canvas.SetBrushColor(colour);
  canvas.Ellipse(centre.x() - radius, centre.y() - radius, centre.x() + radius + 1,
                 centre.y() + radius + 1);
}

/// Dashes from `from` to `to`, the first one starting at `from`.
void Dashed(Canvas& canvas, QPointF from, QPointF to) {
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  // A length of 30 gives dashes at 0 to 8, 13 to 21 and 26 to 30, the last cut short at `to`. With
  // a length of 0 the loop does not run, so nothing is divided by it.
  for (double d = 0; d < length; d += kDashOn + kDashOff) {
    const QPointF a = from + along * (d / length);
    const QPointF b = from + along * (std::min(d + kDashOn, length) / length);
    // Rounding happens only here, on the ends of a dash, so the errors do not add up along the
    // line.
    Line(canvas, Whole(a), Whole(b));
  }
}

/// A pheromone value in four significant digits, in scientific notation far from 1.
std::string ValueText(float value, std::string_view separator) {
  if (value >= 0.01f && value < 1e5f) {
    // Decimals shrink as the value grows: 0.0123 gets 5, 123.4 gets 1, and 12345 gets 0 where the
    // formula alone would give -1.
    const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(value))));
    return FixedText(value, decimals, separator);
  }
  // Rounding down keeps the mantissa from 1 up to 10 for negative exponents too: 0.00025 has the
  // logarithm -3.6, so the exponent is -4 and the mantissa 2.5.
  const int exponent = static_cast<int>(std::floor(std::log10(value)));
  return FixedText(value / std::pow(10.0, exponent), 2, separator) + "e" + std::to_string(exponent);
}

/// The pixels of the map's area: kMapArea along its longer side, the other in proportion.
QSize AreaPixels(const tYard& graph) {
  // Sides below 1 count as 1, here as in MapPlacement::Filling, so an empty graph divides by no
  // zero.
  const double longer = std::max<double>({graph.sizeX, graph.sizeY, 1});
  const auto along = [longer](double side) {
    // A graph of 200 x 100 gets 760 x 380 pixels. Rounding up keeps the box from being a fraction
    // too low, which would make Filling choose a smaller scale.
    return std::max(1, static_cast<int>(std::ceil(kMapArea * std::max(side, 1.0) / longer)));
  };
  return {along(graph.sizeX), along(graph.sizeY)};
}

/// The map's area: kMapArea pixels along its longer side, from kMapMargin below the top, in the
/// middle of the kMapArea pixels from kMapMargin on.
MapPlacement PlacementOnMap(const tYard& graph) {
  // The box keeps the full width for a narrow graph too, and Filling centres it: 100 x 200 units
  // at 3.8 pixels each are 380 pixels wide and start at x = 210.
  return MapPlacement::Filling(graph,
                               QRect(kMapMargin, kMapMargin, kMapArea, AreaPixels(graph).height()));
}

// The row where the caption starts. MapSize and PheromoneMap both take it from here, so the
// picture's height fits what is drawn.
int LegendTop(const tYard& graph) {
  return kMapMargin + AreaPixels(graph).height() + kLegendGap;
}

/// The lines that say which run the map shows, what it found and which state is drawn.
std::vector<std::string> CaptionLines(const MapCaption& caption, std::string_view separator) {
  const std::string colony = caption.colony.empty() ? "Kolonie okna" : "Kolonie " + caption.colony;
  std::vector<std::string> lines = {
      colony + ", strategie " + std::to_string(caption.strategy) + ", medián běhů: běh " +
      std::to_string(caption.run) + " (běhů " + std::to_string(caption.runs) + ", semínko " +
      std::to_string(caption.seed) + ", cyklů " + std::to_string(caption.cycles) + ")"};
  // A run that could not be replayed has no length or pheromone state to report, so the caption
  // ends here, still with three lines.
  if (!caption.reproduced) {
    lines.push_back("Běh nelze přehrát: jeho opakování ze semínka nenašlo, co studie zaznamenala");
    lines.push_back("Mapa proto neukazuje jeho feromon ani jeho nejlepší cestu");
    return lines;
  }
  // This comes first because the branches below read the length; the ratio to the optimum needs
  // both values.
  if (!caption.bestLength)
    lines.push_back("Běh cíl nenašel: nemá nejlepší cestu, její délku ani poměr k optimu");
  else if (caption.optimum)
    lines.push_back("Nejlepší délka " + FixedText(*caption.bestLength, 3, separator) + " = " +
                    FixedText(*caption.bestLength / *caption.optimum, 4, separator) +
                    " × optimum " + FixedText(*caption.optimum, 3, separator));
  else
    lines.push_back("Nejlepší délka " + FixedText(*caption.bestLength, 3, separator));
  lines.push_back(caption.beforeRestartCycle
                      ? "Feromon těsně před posledním restartem kolonie v cyklu " +
                            std::to_string(*caption.beforeRestartCycle) +
                            ": po něm měly hrany příliš málo cyklů"
                      : "Feromon na konci běhu");
  return lines;
}

}  // namespace

// Goes through the same placement as PheromoneMap, so the result is where that map draws the
// point.
QPointF MapPixel(const tYard& graph, double x, double y) {
  return PlacementOnMap(graph).Pixel(x, y);
}

MapPlacement::MapPlacement(const tYard& graph, QPointF corner, double scale)
    : corner(corner), scale(scale), sizeY(graph.sizeY) {}

MapPlacement MapPlacement::Filling(const tYard& graph, QRect box) {
  const double width = std::max<double>(graph.sizeX, 1), height = std::max<double>(graph.sizeY, 1);
  // The tighter side decides the scale; the other side's spare pixels are split evenly below.
  const double scale = std::min(box.width() / width, box.height() / height);
  const QPointF corner(box.left() + (box.width() - width * scale) / 2,
                       box.top() + (box.height() - height * scale) / 2);
  return MapPlacement(graph, corner, scale);
}

MapPlacement MapPlacement::Zoomed(double factor, QPointF offset) const {
  MapPlacement zoomed = *this;
  // A pixel is the corner plus a distance times the scale. Multiplying both by the factor and
  // adding the offset once moves any pixel p to p * factor + offset: factor 2 and offset -100 take
  // 150 to 200.
  zoomed.corner = corner * factor + offset;
  zoomed.scale = scale * factor;
  return zoomed;
}

QPointF MapPlacement::Pixel(double x, double y) const {
  // Pixel rows grow downwards, so y is turned over: y = sizeY falls on the corner's row, y = 0 on
  // the area's lower edge.
  return {corner.x() + x * scale, corner.y() + (sizeY - y) * scale};
}

QPoint MapPlacement::Pixel(const tNode& node) const {
  return Whole(Pixel(node.x, node.y));
}

PheromoneScale::PheromoneScale(const std::vector<float>& values, double flat) : flat(flat) {
  // Without values both ends are 1, which makes the scale flat.
  low = high = values.empty() ? 1 : values.front();
  for (const float v : values) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

bool PheromoneScale::Flat() const {
  // Position must ask this first: with equal ends it would divide by log(1), which is 0.
  return !(high > low);
}

double PheromoneScale::Position(float value) const {
  if (Flat()) return flat;
  // Equal ratios take equal steps, which needs values above 0: on a scale from 0.01 to 100 the
  // value 1 lies at 0.5.
  return std::log(value / low) / std::log(high / low);
}

float PheromoneScale::At(double t) const {
  // The inverse of Position: t = 0.5 between 0.01 and 100 gives 1. On a flat scale the ratio is 1,
  // so any t gives the one value.
  return static_cast<float>(low * std::pow(high / low, t));
}

MapPainter::MapPainter(Canvas& canvas, const tYard& graph, const MapPlacement& placement)
    : canvas(canvas), graph(graph), placement(placement) {}

void MapPainter::Obstacles() {
  // Two passes, so that one block's grown box cannot cover a neighbouring obstacle it overlaps.
  for (const bool grown : {true, false}) {
    canvas.SetBrushColor(grown ? kGrownBox : kObstacle);
    for (const auto& block : graph.blocks) {
      const QPoint a = Whole(grown ? placement.Pixel(block->outerX1, block->outerY1)
                                   : placement.Pixel(block->x1, block->y1));
      const QPoint b = Whole(grown ? placement.Pixel(block->outerX2, block->outerY2)
                                   : placement.Pixel(block->x2, block->y2));
      canvas.FillRect(a.x(), a.y(), b.x(), b.y());
    }
  }
}

void MapPainter::Edges(const std::vector<float>& pheromone, const PheromoneScale& scale) {
  DrawEdges(canvas, graph, placement,
            EdgesByPheromone(graph, pheromone, [](float) { return true; }), scale);
}

// Needs no pheromone values: each edge gets the look of position 0. EdgesAboveBottom, drawn over
// it, adds the edges that differ from that.
void MapPainter::FaintEdges() {
  canvas.SetPenColor(ScaleColour(0));
  canvas.SetPenWidth(1);
  for (uint32_t i = 0; i < graph.nodeCount; ++i)
    for (const uint32_t j : graph.neighbours[i])
      if (i < j) Line(canvas, placement.Pixel(*graph.nodes[i]), placement.Pixel(*graph.nodes[j]));
}

void MapPainter::EdgesAboveBottom(const std::vector<float>& pheromone,
                                  const PheromoneScale& scale) {
  // On a flat scale this keeps either no edge or all of them, depending on whether the scale's
  // `flat` is 0 or above.
  const auto aboveBottom = [&](float value) { return scale.Position(value) > 0; };
  DrawEdges(canvas, graph, placement, EdgesByPheromone(graph, pheromone, aboveBottom), scale);
}

void MapPainter::Nodes() {
  // The last two nodes are the start and the goal and get their own discs below, so the graph must
  // have at least two. Adding 2 to i avoids the unsigned wrap that subtracting from a small count
  // would bring.
  for (uint32_t i = 0; i + 2 < graph.nodeCount; ++i)
    Disc(canvas, placement.Pixel(*graph.nodes[i]), kNodeRadius, kNode);
  Disc(canvas, placement.Pixel(*graph.nodes[graph.nodeCount - 2]), kEndRadius, kStart);
  Disc(canvas, placement.Pixel(*graph.nodes[graph.nodeCount - 1]), kEndRadius, kGoal);
}

void MapPainter::BestWalk(const std::vector<uint32_t>& walk) {
  canvas.SetPenColor(kBestWalk);
  canvas.SetPenWidth(2);
  // Starting at 1 pairs each node with the one before it; an empty walk or a single node draws
  // nothing.
  for (size_t i = 1; i < walk.size(); ++i)
    Line(canvas, placement.Pixel(*graph.nodes[walk[i - 1]]),
         placement.Pixel(*graph.nodes[walk[i]]));
  canvas.SetPenWidth(1);
}

void MapPainter::DashedWalk(const std::vector<uint32_t>& walk) {
  canvas.SetPenColor(kBlack);
  canvas.SetPenWidth(2);
  for (size_t i = 1; i < walk.size(); ++i) {
    const tNode& a = *graph.nodes[walk[i - 1]];
    const tNode& b = *graph.nodes[walk[i]];
    // The ends stay fractional until Dashed rounds them. The dashes start anew at each node, and a
    // walk drawn beneath shows through the gaps.
    Dashed(canvas, placement.Pixel(a.x, a.y), placement.Pixel(b.x, b.y));
  }
  canvas.SetPenWidth(1);
}

void MapPainter::Legend(QPoint corner, const PheromoneScale& scale,
                        std::string_view decimalSeparator, MapWalkKeys keys) {
  const int left = corner.x(), top = corner.y();
  for (int x = 0; x < kScaleWidth; ++x) {
    // Dividing by one less than the width puts the last column, 299, exactly at position 1.
    canvas.SetBrushColor(ScaleColour(static_cast<double>(x) / (kScaleWidth - 1)));
    canvas.FillRect(left + x, top, left + x + 1, top + kScaleHeight);
  }
  canvas.SetPenColor(kBlack);
  canvas.SetBrushClear();
  // The frame lies one pixel outside the strip, and the brush was cleared so that the rectangle
  // does not paint over the colours.
  canvas.Rectangle(left - 1, top - 1, left + kScaleWidth + 1, top + kScaleHeight + 1);
  canvas.SetFontHeight(kFontPixels);
  canvas.SetFontColor(kBlack);
  const int labelRow = top + kScaleHeight + 4;
  // With a single value three labels would repeat it, so one text says it holds for all edges.
  if (scale.Flat()) {
    canvas.TextOut(left, labelRow, "na všech hranách " + ValueText(scale.At(0), decimalSeparator));
  } else {
    for (const double t : {0.0, 0.5, 1.0}) {
      const int x = left + static_cast<int>(t * (kScaleWidth - 1));
      // The last label would start at column 299; it is pulled back to 240 so that 60 pixels
      // remain for its text.
      canvas.TextOut(std::min(x, left + kScaleWidth - 60), labelRow,
                     ValueText(scale.At(t), decimalSeparator));
    }
  }
  canvas.TextOut(left, labelRow + 20, "feromon na hraně (logaritmická stupnice)");
  const int keyLeft = left + kScaleWidth + 60, keyLine = 40;
  // A key appears only for a walk the caller asks for; PheromoneMap asks for those that are not
  // empty.
  if (keys.bestWalk) {
    canvas.SetPenColor(kBestWalk);
    canvas.SetPenWidth(2);
    Line(canvas, {keyLeft, top + 7}, {keyLeft + keyLine, top + 7});
    canvas.SetPenWidth(1);
    canvas.TextOut(keyLeft + keyLine + 10, top, "nejlepší cesta běhu");
  }
  if (keys.shortestWalk) {
    canvas.SetPenColor(kBlack);
    canvas.SetPenWidth(2);
    Dashed(canvas, QPointF(keyLeft, top + 31), QPointF(keyLeft + keyLine, top + 31));
    canvas.SetPenWidth(1);
    canvas.TextOut(keyLeft + keyLine + 10, top + 24, "nejkratší cesta grafem");
  }
}

QSize MapSize(const tYard& graph) {
  // For a graph of 200 x 100 the caption starts at 414 and the height is 414 + 54 + 56 + 16 = 540.
  return {kMapWidth,
          LegendTop(graph) + kCaptionLines * kCaptionLine + kMapLegendHeight + kBottomMargin};
}

std::vector<QRgb> MapColours(size_t count) {
  std::vector<QRgb> colours;
  for (const QColor& colour :
       {kWhite, kBlack, kGrownBox, kObstacle, kNode, kBestWalk, kStart, kGoal})
    colours.push_back(colour.rgb());
  // At least two steps must remain for the scale, as the loop below divides by their number less
  // one.
  assert(count >= colours.size() + 2);
  const size_t scaleSteps = count - colours.size();
  for (size_t i = 0; i < scaleSteps; ++i)
    colours.push_back(ScaleColour(static_cast<double>(i) / (scaleSteps - 1)).rgb());
  return colours;
}

QImage PheromoneMap(const PheromoneView& view, std::string_view decimalSeparator) {
  const QSize size = MapSize(view.graph);
  Canvas canvas(size.width(), size.height());
  canvas.SetBrushColor(kWhite);
  canvas.FillRect(0, 0, size.width(), size.height());
  // When all edges hold the same pheromone, 0 draws them pale and thin; the default of 1 would
  // make them dark red and 3 pixels wide.
  const PheromoneScale scale(view.pheromone, 0);
  const MapPlacement placement = PlacementOnMap(view.graph);
  MapPainter painter(canvas, view.graph, placement);
  painter.Obstacles();
  painter.Edges(view.pheromone, scale);
  painter.Nodes();
  painter.BestWalk(view.bestWalk);
  // Drawn after the best walk, so where both take the same edge the black dashes lie on the green
  // line.
  painter.DashedWalk(view.optimum);
  const int top = LegendTop(view.graph);
  canvas.SetBrushClear();
  canvas.SetFontHeight(kFontPixels);
  canvas.SetFontColor(kBlack);
  const std::vector<std::string> caption = CaptionLines(view.caption, decimalSeparator);
  for (size_t line = 0; line < caption.size(); ++line)
    canvas.TextOut(kScaleLeft, top + static_cast<int>(line) * kCaptionLine, caption[line]);
  // The 8 pixels between caption and legend come out of kBottomMargin, which leaves 8 below the
  // legend.
  painter.Legend({kScaleLeft, top + kCaptionLines * kCaptionLine + 8}, scale, decimalSeparator,
                 {!view.bestWalk.empty(), !view.optimum.empty()});
  return canvas.Picture();
}

}  // namespace antpath

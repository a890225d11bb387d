#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class tNode;
class tYard;

namespace antpath {

class Canvas;

/// Which run a pheromone map shows, for its legend.
struct MapCaption {
  std::string colony;  ///< empty: the system's own colony
  uint8_t strategy = 0;
  uint32_t run = 0, runs = 0;  ///< the median run is run `run` of `runs`
  uint64_t seed = 0;
  uint16_t cycles = 0;              ///< the cycles the run made
  std::optional<float> bestLength;  ///< none: the run never reached the goal
  std::optional<double> optimum;    ///< none: the goal is unreachable
  /// The cycle that ended with the colony's last restart, when the map shows the pheromone just
  /// before it.
  std::optional<uint16_t> beforeRestartCycle;
  /// False: the run's replay did not find what the study recorded, and the map shows nothing of
  /// the run but its record; the cycles are the recorded ones.
  bool reproduced = true;
};

/// What the pheromone map shows: the graph of a study and what one run left on it.
struct PheromoneView {
  const tYard& graph;                     ///< prepared as a run prepares it
  const std::vector<float>& pheromone;    ///< per edge, row by row in neighbour-list order
  const std::vector<uint32_t>& bestWalk;  ///< the run's best walk; empty when it found none
  std::vector<uint32_t> optimum;          ///< the shortest walk; empty when there is none
  MapCaption caption;
};

constexpr int kMapWidth = 800;  // pixels
/// The area is scaled alike along x and y so that its longer side takes kMapArea pixels; it lies
/// kMapMargin pixels below the top, from kMapMargin on the left when it is at least as wide as
/// tall, in the middle of those kMapArea pixels otherwise. The legend lies below it.
constexpr int kMapMargin = 20, kMapArea = 760;

/// The size of the map of `graph`: kMapWidth wide and as tall as its area and the legend.
QSize MapSize(const tYard& graph);

/// The pixel of a point in model units: x to the right, y upwards from the lower-left corner.
QPointF MapPixel(const tYard& graph, double x, double y);

/// Where a graph's area lies on a picture, scaled alike along x and y.
class MapPlacement {
 public:
  /// `scale` pixels per model unit, the area's upper-left corner at `corner`.
  MapPlacement(const tYard& graph, QPointF corner, double scale);
  /// The area as large as it fits into `box`, centred in it.
  static MapPlacement Filling(const tYard& graph, QRect box);
  /// The placement that draws at p * factor + offset what this one draws at pixel p.
  MapPlacement Zoomed(double factor, QPointF offset) const;

  /// The pixel of a point in model units: x to the right, y upwards from the lower-left corner.
  QPointF Pixel(double x, double y) const;
  QPoint Pixel(const tNode& node) const;

 private:
  QPointF corner;
  double scale;
  double sizeY;  ///< model units
};

/// The logarithmic scale of the map's colours from the smallest pheromone value to the largest.
class PheromoneScale {
 public:
  /// Every value at `flat` on the scale when they are all the same.
  explicit PheromoneScale(const std::vector<float>& values, double flat = 1);
  /// Whether every value is the same: the pheromone tells no edge from another.
  bool Flat() const;
  /// Where `value` lies on the scale, 0 to 1.
  double Position(float value) const;
  /// The value at position t.
  float At(double t) const;

 private:
  float low, high;
  double flat;
};

/// Which walks a map's legend names.
struct MapWalkKeys {
  bool bestWalk = true, shortestWalk = true;
};

/// The map's drawing of a graph, in the pieces the map and the frames of a watched run share,
/// onto a canvas it refers to.
class MapPainter {
 public:
  MapPainter(Canvas& canvas, const tYard& graph, const MapPlacement& placement);

  /// The grown obstacles and, over them, the obstacles.
  void Obstacles();
  /// Every edge once in the colour of its pheromone on `scale`, `pheromone` in the order of the
  /// edge list; the strongest drawn last, on top, and wider: 1 to 3 pixels by thirds of the
  /// scale.
  void Edges(const std::vector<float>& pheromone, const PheromoneScale& scale);
  /// Every edge 1 pixel wide in the colour of the bottom of the scale, as Edges draws an edge of
  /// the smallest pheromone: a layer drawn once for many pictures.
  void FaintEdges();
  /// The edges Edges draws above the bottom of `scale`. Over FaintEdges this is the picture of
  /// Edges: it draws the edges at the bottom first, all alike, and the others over them.
  void EdgesAboveBottom(const std::vector<float>& pheromone, const PheromoneScale& scale);
  /// The nodes, the start and the goal.
  void Nodes();
  /// A walk of node indices as a green line 2 pixels wide.
  void BestWalk(const std::vector<uint32_t>& walk);
  /// A walk of node indices dashed in black.
  void DashedWalk(const std::vector<uint32_t>& walk);
  /// The legend of the colour scale, its values in the user's notation (one value when they are
  /// all the same), and of the walks in `keys`, its upper-left corner at `corner`;
  /// kMapLegendWidth x kMapLegendHeight pixels.
  void Legend(QPoint corner, const PheromoneScale& scale, std::string_view decimalSeparator,
              MapWalkKeys keys = {});

 private:
  Canvas& canvas;
  const tYard& graph;
  const MapPlacement& placement;
};

/// `count` colours the map draws in: its 8 fixed colours, then the rest evenly along its colour
/// scale, the least pheromone's first; `count` is 10 or more.
std::vector<QRgb> MapColours(size_t count);

constexpr int kMapLegendWidth = 570, kMapLegendHeight = 56;  // pixels

/// The map, MapSize: the grown obstacles and the obstacles, every edge in the colour of its
/// pheromone on a logarithmic scale from the smallest value to the largest (the strongest drawn
/// last, on top, and wider: 1 to 3 pixels by thirds of the scale; all in the palest colour when
/// they hold the same), the nodes, the start and goal, the run's best walk as a green line 2
/// pixels wide over them and the shortest walk dashed in black on top. Below, three lines name the
/// run (colony, strategy, which run of how many, its seed and cycles), its best length and its
/// ratio to the optimum or that it never arrived, and which state of the pheromone is drawn, or
/// that the run could not be replayed;
/// then the legend of the colour scale, its values in the user's notation, and of the walks
/// drawn. Whatever coordinates the graph holds, what lies beyond the picture is clipped.
QImage PheromoneMap(const PheromoneView& view, std::string_view decimalSeparator);

}  // namespace antpath

#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <string_view>
#include <vector>

class tNode;
class tYard;

namespace antpath {

class Canvas;

/// What the pheromone map shows: the graph of a study and what one run left on it.
struct PheromoneView {
  const tYard& graph;                     ///< prepared as a run prepares it
  const std::vector<float>& pheromone;    ///< per edge, row by row in neighbour-list order
  const std::vector<uint16_t>& bestWalk;  ///< the run's best walk; empty when it found none
  std::vector<uint16_t> optimum;          ///< the shortest walk; empty when there is none
};

constexpr int kMapWidth = 800, kMapHeight = 880;  // pixels
/// The area fills at most a square of kMapArea pixels whose upper-left corner is at
/// (kMapMargin, kMapMargin), scaled alike along x and y; the legend lies below it.
constexpr int kMapMargin = 20, kMapArea = 760;

/// The pixel of a point in model units: x to the right, y upwards from the lower-left corner.
QPointF MapPixel(const tYard& graph, double x, double y);

/// Where a graph's area lies on a picture, scaled alike along x and y.
class MapPlacement {
 public:
  /// `scale` pixels per model unit, the area's upper-left corner at `corner`.
  MapPlacement(const tYard& graph, QPointF corner, double scale);
  /// The area as large as it fits into `box`, centred in it.
  static MapPlacement Filling(const tYard& graph, QRect box);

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
  /// Where `value` lies on the scale, 0 to 1.
  double Position(float value) const;
  /// The value at position t.
  float At(double t) const;

 private:
  float low, high;
  double flat;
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
  /// The nodes, the start and the goal.
  void Nodes();
  /// A walk of node indices as a green line 2 pixels wide.
  void BestWalk(const std::vector<uint16_t>& walk);
  /// A walk of node indices dashed in black.
  void DashedWalk(const std::vector<uint16_t>& walk);
  /// The legend of the colour scale, its values in the user's notation, and of both walks, its
  /// upper-left corner at `corner`; kMapLegendWidth x kMapLegendHeight pixels.
  void Legend(QPoint corner, const PheromoneScale& scale, std::string_view decimalSeparator);

 private:
  Canvas& canvas;
  const tYard& graph;
  const MapPlacement& placement;
};

/// `count` colours the map draws in: its 8 fixed colours, then the rest evenly along its colour
/// scale, the least pheromone's first; `count` is 10 or more.
std::vector<QRgb> MapColours(size_t count);

constexpr int kMapLegendWidth = 570, kMapLegendHeight = 56;  // pixels

/// The map, kMapWidth x kMapHeight: the grown obstacles and the obstacles, every edge in the
/// colour of its pheromone on a logarithmic scale from the smallest value to the largest (the
/// strongest drawn last, on top, and wider: 1 to 3 pixels by thirds of the scale), the nodes, the
/// start and goal, the run's best walk as a green line 2 pixels wide over them and the shortest
/// walk dashed in black on top, with a legend of the colour scale,
/// its values in the user's notation, and of both walks.
QImage PheromoneMap(const PheromoneView& view, std::string_view decimalSeparator);

}  // namespace antpath

#pragma once

#include <QImage>
#include <QPointF>
#include <cstdint>
#include <string_view>
#include <vector>

class tYard;

namespace antpath {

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

/// The map, kMapWidth x kMapHeight: the grown obstacles and the obstacles, every edge in the
/// colour of its pheromone on a logarithmic scale from the smallest value to the largest (the
/// strongest drawn last, on top, and wider: 1 to 3 pixels by thirds of the scale), the nodes, the
/// start and goal, the run's best walk as a green line 2 pixels wide over them and the shortest
/// walk dashed in black on top, with a legend of the colour scale,
/// its values in the user's notation, and of both walks.
QImage PheromoneMap(const PheromoneView& view, std::string_view decimalSeparator);

}  // namespace antpath

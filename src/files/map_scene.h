#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/cell_boxes.h"

class tYard;

namespace antpath {

/// One obstacle of a scene: left, bottom, right, top edge in scene units.
struct SceneBox {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const SceneBox&) const = default;
};

/// A start or a goal: whole scene units, as the model's start and goal are.
struct ScenePoint {
  uint16_t x = 0, y = 0;
  bool operator==(const ScenePoint&) const = default;
};

/// Where the scene of an occupancy grid lies in the world: one scene unit (one cell) is
/// `metresPerUnit` metres and the scene's lower-left corner lies at (originX, originY) metres.
struct WorldPlacement {
  double metresPerUnit = 1, originX = 0, originY = 0;
  bool operator==(const WorldPlacement&) const = default;
};

/// A scene of any size, as map files and the scene file hold it; unlike tYard it has no limit on
/// its boxes. Coordinates are scene units with the origin at the lower-left corner, y upwards.
struct MapScene {
  uint16_t sizeX = 1, sizeY = 1;
  std::optional<float> robot;  ///< scene units each obstacle grows on every side
  std::optional<ScenePoint> start, goal;
  std::optional<WorldPlacement> world;
  std::vector<SceneBox> boxes;
  bool operator==(const MapScene&) const = default;
};

/// Scene units a grid cell spans on each side: two, so that a cell's centre, where a start or a
/// goal on the cell lies, is a whole point at one unit from the cell's borders (a start on a
/// border counts as inside the obstacle beyond it).
constexpr int kUnitsPerCell = 2;

/// The scene of a grid of cells: cell (c, r) of a grid W x H, row 0 at the top, is the square
/// [2c, 2c + 2] x [2(H - 1 - r), 2(H - r)] of an area 2W x 2H, and the blocked cells become the
/// boxes of BoxesOfCells. The grid has at least one cell and at most 32767 on a side.
MapScene SceneOfCells(const CellGrid& grid);

/// The point of a grid cell (c, r), row 0 at the top: the cell's centre (2c + 1, 2(H - 1 - r) + 1).
ScenePoint PointOfCell(const CellGrid& grid, int column, int row);

/// The scene of a model: its size and obstacles, no robot, start or goal.
MapScene SceneOfYard(const tYard& yard);

/// The model of a scene; its robot, start and goal are not part of a model. A scene of more
/// obstacles than a model holds is refused with an AppError that names `file`.
std::unique_ptr<tYard> YardOfScene(const MapScene& scene, const std::string& file);

}  // namespace antpath

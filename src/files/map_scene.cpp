/*
 * Converts between cell grids, scenes and the model, with boxes copied in order. Grid rows count
 * downwards while scene y grows upwards, so both functions that take a grid flip the rows.
 */
#include "files/map_scene.h"

#include <cassert>

#include "platform/app_error.h"
#include "platform/number_text.h"
#include "search/yard.h"

namespace antpath {

MapScene SceneOfCells(const CellGrid& grid) {
  // The scene's size is a uint16_t: 32767 cells give 65534 units, one cell more would overflow it.
  assert(grid.width >= 1 && grid.width <= 65535 / kUnitsPerCell && grid.height >= 1 &&
         grid.height <= 65535 / kUnitsPerCell);
  const auto units = [](int cells) { return static_cast<float>(cells * kUnitsPerCell); };
  MapScene scene;
  scene.sizeX = static_cast<uint16_t>(grid.width * kUnitsPerCell);
  scene.sizeY = static_cast<uint16_t>(grid.height * kUnitsPerCell);
  for (const CellBox& cells : BoxesOfCells(grid)) {
    // The box's top edge in cells from the bottom. In a grid 10 high, a box at row 2 of height 3
    // has top 8 and spans y from 10 to 16.
    const int top = grid.height - cells.row;
    scene.boxes.push_back({units(cells.column), units(top - cells.height),
                           units(cells.column + cells.width), units(top)});
  }
  return scene;
}

ScenePoint PointOfCell(const CellGrid& grid, int column, int row) {
  // Adding half a cell lands on the centre: column 3, row 9 of a grid 10 high gives (7, 1).
  return {static_cast<uint16_t>(column * kUnitsPerCell + kUnitsPerCell / 2),
          static_cast<uint16_t>((grid.height - 1 - row) * kUnitsPerCell + kUnitsPerCell / 2)};
}

MapScene SceneOfYard(const tYard& yard) {
  MapScene scene;
  scene.sizeX = static_cast<uint16_t>(yard.sizeX);
  scene.sizeY = static_cast<uint16_t>(yard.sizeY);
  for (const auto& block : yard.blocks)
    scene.boxes.push_back({block->x1, block->y1, block->x2, block->y2});
  return scene;
}

std::unique_ptr<tYard> YardOfScene(const MapScene& scene, const std::string& file) {
  // Checked before the model is built, so a scene is never cut down to the boxes that fit.
  if (scene.boxes.size() > tYard::kMaxBlocks)
    throw AppError("Mapa " + file + " má " + FormatWhole(static_cast<int64_t>(scene.boxes.size())) +
                   " překážek, model jich pojme nejvýše " + FormatWhole(tYard::kMaxBlocks) +
                   ": tak velkou mapu zatím nelze hledat ani studovat");
  auto yard = std::make_unique<tYard>(scene.sizeX, scene.sizeY);
  for (const SceneBox& box : scene.boxes) yard->AddBlock(box.x1, box.y1, box.x2, box.y2);
  return yard;
}

}  // namespace antpath

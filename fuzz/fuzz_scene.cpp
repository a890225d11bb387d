// Arbitrary bytes as each file of a scene that is read from its text: a scene file, a Moving AI
// map and a Moving AI scenario. Each reader gives what its format promises or refuses with
// AppError, nothing else: a scene file's scene reads back equal from the text written of it; a
// map's boxes cover its blocked cells exactly, each once; a scenario's starts and goals lie on
// their maps.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/map_scene.h"
#include "files/moving_ai_map.h"
#include "files/moving_ai_scenario.h"
#include "files/scene_file.h"
#include "platform/app_error.h"
#include "search/cell_boxes.h"

using namespace antpath;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckSceneFile(std::string_view text) {
  MapScene scene;
  try {
    scene = SceneOf(text, "scene.txt");
  } catch (const AppError&) {
    return;
  }
  Require(SceneOf(SceneFileText(scene), "scene.txt") == scene);
}

void CheckMap(std::string_view text) {
  CellGrid grid;
  try {
    grid = MovingAiMapOf(text, "scene.map");
  } catch (const AppError&) {
    return;
  }
  std::vector<bool> covered(grid.blocked.size());
  for (const CellBox& box : BoxesOfCells(grid)) {
    Require(box.width >= 1 && box.height >= 1 && box.column >= 0 && box.row >= 0 &&
            box.column + box.width <= grid.width && box.row + box.height <= grid.height);
    for (int row = box.row; row < box.row + box.height; ++row)
      for (int column = box.column; column < box.column + box.width; ++column) {
        const size_t cell = static_cast<size_t>(row) * static_cast<size_t>(grid.width) +
                            static_cast<size_t>(column);
        Require(grid.Blocked(column, row) && !covered[cell]);
        covered[cell] = true;
      }
  }
  for (size_t cell = 0; cell < covered.size(); ++cell)
    Require(covered[cell] == (grid.blocked[cell] != 0));
  Require(SceneOfCells(grid).boxes.size() == BoxesOfCells(grid).size());
}

void CheckScenario(std::string_view text) {
  std::vector<ScenarioProblem> problems;
  try {
    problems = ScenarioOf(text, "scene.scen");
  } catch (const AppError&) {
    return;
  }
  for (const ScenarioProblem& p : problems)
    Require(p.startX >= 0 && p.startX < p.width && p.startY >= 0 && p.startY < p.height &&
            p.goalX >= 0 && p.goalX < p.width && p.goalY >= 0 && p.goalY < p.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSceneFile(text);
  CheckMap(text);
  CheckScenario(text);
  return 0;
}

/*
 * Sorts an input file into one of four formats, passes it to the matching reader and turns the
 * result into a scene or a model. The extension decides first; just a file that no extension
 * settles has its opening bytes compared. Nothing is kept between calls, so each call sorts the
 * file anew.
 */
#include "files/any_scene.h"

#include <string>

#include "files/moving_ai_map.h"
#include "files/occupancy_grid.h"
#include "files/scene_file.h"
#include "files/strict_model.h"
#include "platform/file_io.h"
#include "search/yard.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

enum class Format { kMovingAiMap, kOccupancyGrid, kSceneFile, kModelFile };

Format FormatOf(const fs::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".map") return Format::kMovingAiMap;
  if (extension == ".yaml" || extension == ".yml") return Format::kOccupancyGrid;
  // Asks for as many bytes as the mark has, so a long file costs no more to sort; a shorter result
  // cannot equal the mark and counts as a model file.
  const std::string start = ReadFileBytes(file, kSceneFileMark.size());
  return start == kSceneFileMark ? Format::kSceneFile : Format::kModelFile;
}

MapScene SceneOfOccupancyGrid(const fs::path& file) {
  const OccupancyGrid grid = ReadOccupancyGrid(file);
  MapScene scene = SceneOfCells(grid.cells);
  // A cell spans kUnitsPerCell units, so cells of 0.05 m give 0.025 m per unit.
  scene.world = WorldPlacement{grid.metresPerCell / kUnitsPerCell, grid.originX, grid.originY};
  return scene;
}

}  // namespace

MapScene ReadAnyScene(const fs::path& file) {
  switch (FormatOf(file)) {
    case Format::kMovingAiMap:
      return SceneOfCells(ReadMovingAiMap(file));
    case Format::kOccupancyGrid:
      return SceneOfOccupancyGrid(file);
    case Format::kSceneFile:
      return ReadSceneFile(file);
    case Format::kModelFile:
      break;
  }
  return SceneOfYard(*ReadModelStrictly(file));
}

bool IsModelFile(const fs::path& file) {
  return FormatOf(file) == Format::kModelFile;
}

std::unique_ptr<tYard> ReadAnyModel(const fs::path& file) {
  if (IsModelFile(file)) return ReadModelStrictly(file);
  return YardOfScene(ReadAnyScene(file), file.string());
}

}  // namespace antpath

#pragma once

#include <filesystem>
#include <memory>

#include "files/map_scene.h"

class tYard;

namespace antpath {

/// The scene of any input file, told apart by its name and its first line: `.map` a Moving AI
/// map, `.yaml` or `.yml` an occupancy grid, a file whose first line is kSceneFileMark a scene
/// file, any other a model file read as ReadModelStrictly reads it. Every refusal is an
/// AppError naming the file.
MapScene ReadAnyScene(const std::filesystem::path& file);

/// Whether ReadAnyScene reads the file as a model file: no map, no scene file.
bool IsModelFile(const std::filesystem::path& file);

/// The model of any input file of ReadAnyScene: a model file exactly as ReadModelStrictly
/// reads it, any other by YardOfScene, which refuses more obstacles than a model holds.
std::unique_ptr<tYard> ReadAnyModel(const std::filesystem::path& file);

}  // namespace antpath

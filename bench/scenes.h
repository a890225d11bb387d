#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "inputs/search_inputs.h"
#include "search/yard.h"

class tAntarium;

namespace antpath {

class Canvas;

/// A model ready for a search: a yard with its obstacles and robot margin, and the start and
/// goal to build its graph with. The yard has no graph yet. Every scene is the same on every
/// call and on every platform.
struct Scene {
  std::unique_ptr<tYard> yard;
  uint16_t startX = 0, startY = 0, goalX = 0, goalY = 0;
};

/// 100 x 100, 255 obstacles of 1 to 3 units on a jittered 16 x 16 grid, robot margin 0.5. No
/// two grown boxes touch, so every corner survives: 1022 nodes of mean degree about 15. Start
/// (0, 0), goal (100, 100).
Scene DenseScene();

/// 100 x 100, 255 obstacles of about 4.5 x 5 units laid as bricks in 15 rows of 17 with narrow
/// gaps, robot margin 0.5: 1022 nodes of mean degree about 10. Start (0, 0), goal (100, 100).
Scene RowScene();

/// 84 x 84, a maze of 12 x 12 cells of 7 units carved by a depth-first search, a tenth of the
/// walls it left taken out again for loops, walls 0.5 thick, robot margin 0.5: most ways from a
/// cell end in a dead end. Start (0, 0), goal (84, 84).
Scene MazeScene();

/// 100 x 100, a wall 2 thick across the area at x 48 with one passage 1.2 wide (0.2 left after
/// growing) from y 8 on, far from the straight line from the start (0, 0) to the goal
/// (100, 100), and 120 obstacles of 0.5 to 2 units at random on either side of it, none within
/// 2 units of the start or the goal; robot margin 0.5.
Scene FarGapScene();

/// 100 x 100 with `boxes` obstacles (at most kModelMaxBlocks) of 1 to 6 units placed at
/// random from `seed`, overlapping where they fall, none within 2 units of the start (0, 0) or
/// the goal (100, 100); robot margin 0.5.
Scene RandomBoxScene(uint32_t seed, int boxes);

/// 512 x 512 with `boxes` obstacles (any number) of 1 to 4 units placed at random from `seed`,
/// overlapping where they fall, none within 2 units of the start (0, 0) or the goal (512, 512);
/// robot margin 0.5.
Scene LargeRandomBoxScene(uint32_t seed, int boxes);

/// A grid map of 512 x 512 cells of one unit, `rooms` random blocks of 1 to 8 cells a side
/// blocked in it from `seed`, turned into disjoint boxes by BoxesOfCells; robot margin 0.25,
/// start (0, 0), goal (512, 512). The corners of the cells the blocks leave free stay clear.
Scene GridMapScene(uint32_t seed, int rooms);

/// 20 x 20 with five obstacles, robot margin 1, start (1, 1), goal (19, 19).
Scene SmallScene();

/// The dense scene saved in the model store's format: model/model1.txt under `folder`, which
/// becomes the program folder.
std::filesystem::path SaveDenseScene(const std::filesystem::path& folder);

/// Builds the scene's graph (tYard::BuildGraph with its start and goal).
void BuildSceneGraph(Scene& scene);

/// Hands the scene's yard, start and goal to the antarium.
void PlaceScene(Scene scene, tAntarium& colony);

/// A run of the Start action's kind on the scene, drawn on `image`: 15 ants, alpha 3, beta 2,
/// strategy 1, evaporation 0.5; no stop criterion yet.
void SetUpStartRun(Scene scene, Canvas& image, tAntarium& colony);

/// The window's colony settings on the dense scene, as the batch passes them to the study: 15
/// ants, alpha 3, beta 2, strategy 1, evaporation 0.5, robot 0.5, the cycle limit at `maxCycles`,
/// start (0, 0), goal (100, 100).
SearchInputs DenseInputs(uint16_t maxCycles);

/// Runs the benchmarks the command line names, with the records of their runs in a folder that
/// is removed at the end. The Qt application that drawing needs must exist; 1 on a bad argument.
int RunBenchmarksWithRecordsAside(int argc, char** argv);

}  // namespace antpath

/*
 * Checks that painting a run onto a prepared backdrop gives the same picture and canvas settings
 * as drawing the whole scene anew. GraphYard supplies the scene, DrawnAfresh the expected drawing,
 * and one canvas is carried through all runs.
 */
#include "render/scene_backdrop.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "render/canvas.h"
#include "render/scene.h"
#include "search/yard.h"

namespace antpath {

namespace {

/// 20 x 20 with three obstacles, robot margin 1, start (1, 1), goal (19, 18): a graph of 14
/// nodes.
std::unique_ptr<tYard> GraphYard() {
  auto yard = std::make_unique<tYard>(20, 20);
  yard->AddBlock(3, 3, 6, 5);
  yard->AddBlock(9, 2, 11, 9);
  yard->AddBlock(13, 12, 16, 15);
  yard->robotMargin = 1;
  // Start and goal are repeated as numbers in DrawnAfresh and in the backdrops below; all three
  // places must agree.
  yard->BuildGraph(1, 1, 19, 18);
  return yard;
}

/// The picture and settings a run's final drawing leaves, drawn afresh as tAntarium::Run draws.
Canvas DrawnAfresh(const tYard& yard, bool found, const std::vector<tNode*>& bestPath) {
  Canvas image(kImageWidth, kImageHeight);
  DrawScene(image, {.yard = yard,
                    .graph = true,
                    .found = found,
                    .startX = 1,
                    .startY = 1,
                    .goalX = 19,
                    .goalY = 18,
                    .bestPath = bestPath});
  if (!found) WriteNotFound(image);
  return image;
}

// The settings are compared as well as the pixels, because whatever is drawn next on the canvas
// would take them over.
auto SettingsOf(const Canvas& canvas) {
  return std::tuple(canvas.PenColor(), canvas.PenWidth(), canvas.BrushIsClear(),
                    canvas.BrushColor(), canvas.FontColor(), canvas.FontPixels());
}

struct PaintedRun {
  const char* name;
  bool found;
  std::vector<uint32_t> path;  ///< node indices
};

// One canvas paints the runs in turn, as a worker of a study does.
TEST(SceneBackdrop, RunsPaintedFromTheBackdropsAreTheirFinalDrawings) {
  const std::unique_ptr<tYard> yard = GraphYard();
  // The start and the goal are the last two nodes: 12 and 13 of the 14, after the four corners of
  // each obstacle.
  const uint32_t start = yard->nodeCount - 2, goal = yard->nodeCount - 1;
  // Found and not found alternate, so remains of one run, such as its path or the not-found text,
  // would show up in the next.
  const PaintedRun runs[] = {
      {"found over two nodes", true, {start, 0, 1, goal}},
      {"nothing found", false, {}},
      {"found straight to a corner and on", true, {start, 0, goal}},
      {"found, the best walk empty", true, {}},
      {"nothing found again", false, {}},
  };
  const SceneBackdrop nothingFound(*yard, 1, 1, 19, 18, false),
      pathFound(*yard, 1, 1, 19, 18, true);
  // Never cleared between runs: PaintRun itself must cover what the previous run left.
  Canvas image = pathFound.Drawn();
  for (const PaintedRun& run : runs) {
    SCOPED_TRACE(run.name);
    std::vector<tNode*> bestPath;
    // The yard keeps ownership of the nodes; the path only points at them.
    for (const uint32_t index : run.path) bestPath.push_back(yard->nodes[index].get());
    (run.found ? pathFound : nothingFound).PaintRun(image, bestPath);
    const Canvas expected = DrawnAfresh(*yard, run.found, bestPath);
    EXPECT_EQ(image.Picture(), expected.Picture());
    EXPECT_EQ(SettingsOf(image), SettingsOf(expected));
  }
}

}  // namespace

}  // namespace antpath

/*
 * Builds the search areas that the benchmarks measure, and hands them on as a bare scene, a set-up
 * colony, a saved model or the texts of a study's inputs. A random scene seeds its own generator,
 * turns the raw draws into coordinates through Uniform and adds the boxes to the yard that
 * EmptyScene made. The number and order of the draws fix the layout, so a draw added, dropped or
 * moved changes what the benchmarks measure. A graph is built only when BuildSceneGraph is called,
 * and that has to happen before PlaceScene moves the yard out of the scene.
 */
#include "scenes.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <vector>

#include "bench_runner.h"
#include "files/model_store.h"
#include "inputs/input_field.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "search/antarium.h"
#include "search/cell_boxes.h"

namespace antpath {

namespace {

constexpr float kArea = 100;
// DenseInputs repeats this value as the text "0.5" for the robot size, so the two have to change
// together.
constexpr float kMargin = 0.5f;
constexpr float kClearance = 0.1f;  // least free space between a grown box and its cell's edge

// Uniform in [lo, hi); the same sequence on every platform (std distributions are not).
float Uniform(std::mt19937& generator, float lo, float hi) {
  // The top 24 of the 32 bits drawn fit a float exactly, so the factor runs from 0 to 1 - 2^-24
  // with no rounding of its own.
  return lo + (hi - lo) * static_cast<float>(generator() >> 8) * 0x1p-24f;
}

// An obstacle of width w and height h placed at random inside the cell [x, x + cellW] x
// [y, y + cellH] so that its grown box keeps kClearance from the cell's edges.
void AddInCell(tYard& yard, std::mt19937& generator, float x, float y, float cellW, float cellH,
               float w, float h) {
  // The cell must be at least w + 2 * inset wide, and likewise in height, or the range for the
  // corner turns negative. In a dense cell of 6.25 a box 3 wide gets x1 from 0.6 to 2.65 past the
  // cell's edge.
  const float inset = kMargin + kClearance;
  const float x1 = Uniform(generator, x + inset, x + cellW - inset - w);
  const float y1 = Uniform(generator, y + inset, y + cellH - inset - h);
  yard.AddBlock(x1, y1, x1 + w, y1 + h);
}

// Start and goal stay at (0, 0) until the caller sets them.
Scene EmptyScene(uint16_t size, float margin) {
  Scene scene;
  scene.yard = std::make_unique<tYard>(size, size);
  scene.yard->robotMargin = margin;
  return scene;
}

}  // namespace

Scene DenseScene() {
  Scene scene = EmptyScene(100, kMargin);
  scene.goalX = scene.goalY = 100;
  std::mt19937 generator(1022);
  constexpr int kCells = 16;
  constexpr float kCell = kArea / kCells;
  // There are 256 cells for 255 boxes, so the last cell, at the goal's corner, stays empty.
  for (int cell = 0; cell < int{kModelMaxBlocks}; ++cell) {
    // The sizes are drawn in declarations and not inside the call below, because the order in
    // which arguments are evaluated is unspecified and would make the layout depend on the
    // compiler.
    const float w = Uniform(generator, 1, 3), h = Uniform(generator, 1, 3);
    AddInCell(*scene.yard, generator, (cell % kCells) * kCell, (cell / kCells) * kCell, kCell,
              kCell, w, h);
  }
  return scene;
}

Scene FarGapScene() {
  Scene scene = EmptyScene(100, kMargin);
  scene.goalX = scene.goalY = 100;
  constexpr float kWallX = 48, kWallWidth = 2, kGapY = 8, kGapWidth = 1.2f;
  scene.yard->AddBlock(kWallX, 0, kWallX + kWallWidth, kGapY);
  scene.yard->AddBlock(kWallX, kGapY + kGapWidth, kWallX + kWallWidth, kArea);
  std::mt19937 generator(29);
  // Only accepted boxes count; a rejected one has still used up its four draws.
  for (int placed = 0; placed < 120;) {
    const float x = Uniform(generator, 0, 98), y = Uniform(generator, 0, 98);
    const float w = Uniform(generator, 0.5f, 2), h = Uniform(generator, 0.5f, 2);
    // Boxes stay out of x 46 to 52, so at least 1 unit remains free beside the wall once both have
    // grown by 0.5, and the way along it to the passage stays open.
    const bool nearWall = x + w > kWallX - 2 && x < kWallX + kWallWidth + 2;
    const bool nearEnds = (x < 2 && y < 2) || (x + w > kArea - 2 && y + h > kArea - 2);
    if (nearWall || nearEnds) continue;
    scene.yard->AddBlock(x, y, x + w, y + h);
    ++placed;
  }
  return scene;
}

Scene RowScene() {
  Scene scene = EmptyScene(100, kMargin);
  scene.goalX = scene.goalY = 100;
  std::mt19937 generator(17);
  // Bricks: every other row is offset by half a brick, so no gap runs through two rows.
  constexpr int kRows = 15, kColumns = 17;
  // The extra half column makes room for the shifted rows: a cell is 100 / 17.5 = 5.71 wide, and
  // an odd row runs from 2.86 to exactly 100.
  constexpr float kCellW = kArea / (kColumns + 0.5f), kCellH = kArea / kRows;
  // The brick fills its cell up to the insets, about 4.51 wide, so AddInCell has no room to move
  // it in x and only its height and y vary.
  constexpr float kWidth = kCellW - 2 * (kMargin + kClearance);
  for (int row = 0; row < kRows; ++row) {
    const float offset = row % 2 == 0 ? 0 : kCellW / 2;
    for (int column = 0; column < kColumns; ++column) {
      const float h = Uniform(generator, 4.8f, 5.3f);
      AddInCell(*scene.yard, generator, offset + column * kCellW, row * kCellH, kCellW, kCellH,
                kWidth, h);
    }
  }
  return scene;
}

// The walls between cells the search did not join, but every tenth at random: the east wall of
// cell (x, y) at x + 1 cells, the north wall at y + 1 cells, none on the area's border.
Scene MazeScene() {
  constexpr int kCells = 12;
  constexpr float kCell = 7, kHalf = 0.25f;
  Scene scene = EmptyScene(kCells * kCell, kMargin);
  scene.goalX = scene.goalY = kCells * kCell;
  std::mt19937 generator(5);
  // A wall is stored under the lower-numbered of its two cells: eastOpen[c] lies between c and c +
  // 1, northOpen[c] between c and c + kCells.
  std::vector<bool> seen(kCells * kCells), eastOpen(kCells * kCells), northOpen(kCells * kCells);
  std::vector<int> path{0};
  seen[0] = true;
  while (!path.empty()) {
    const int cell = path.back(), x = cell % kCells, y = cell / kCells;
    std::vector<int> next;
    if (x + 1 < kCells && !seen[cell + 1]) next.push_back(cell + 1);
    if (x > 0 && !seen[cell - 1]) next.push_back(cell - 1);
    if (y + 1 < kCells && !seen[cell + kCells]) next.push_back(cell + kCells);
    if (y > 0 && !seen[cell - kCells]) next.push_back(cell - kCells);
    // A dead end steps back along the path. The walk ends when the path is empty, and by then
    // every cell has been reached.
    if (next.empty()) {
      path.pop_back();
      continue;
    }
    const int chosen = next[generator() % next.size()];
    // Going from cell 14 to 13 opens eastOpen[13]; going from 14 to 2 opens northOpen[2].
    const int low = std::min(cell, chosen);
    (chosen - cell == 1 || cell - chosen == 1 ? eastOpen : northOpen)[low] = true;
    seen[chosen] = true;
    path.push_back(chosen);
  }
  for (int cell = 0; cell < kCells * kCells; ++cell) {
    // Both draws are made for every cell, even where the wall is already open or would lie on the
    // border.
    if (generator() % 10 == 0) eastOpen[cell] = true;
    if (generator() % 10 == 0) northOpen[cell] = true;
    const float right = (cell % kCells + 1) * kCell, top = (cell / kCells + 1) * kCell;
    // Walls reach kHalf past both ends so that they overlap where they meet and leave no slit. For
    // cell 13 the east wall covers x 13.75 to 14.25 and y 6.75 to 14.25.
    if (cell % kCells + 1 < kCells && !eastOpen[cell])
      scene.yard->AddBlock(right - kHalf, top - kCell - kHalf, right + kHalf, top + kHalf);
    if (cell / kCells + 1 < kCells && !northOpen[cell])
      scene.yard->AddBlock(right - kCell - kHalf, top - kHalf, right + kHalf, top + kHalf);
  }
  return scene;
}

namespace {

/// `boxes` boxes of sides up to `largest` drawn uniformly in a square area of `side`, away from its
/// border, from the start at the origin to the goal at the far corner.
Scene RandomBoxesInSquare(uint32_t seed, int boxes, uint16_t side, float largest) {
  Scene scene = EmptyScene(side, kMargin);
  scene.goalX = scene.goalY = side;
  std::mt19937 generator(seed);
  for (int i = 0; i < boxes; ++i) {
    const float w = Uniform(generator, 1, largest), h = Uniform(generator, 1, largest);
    // The margin is added to the 2 units so that the grown box, too, keeps that distance from the
    // border.
    const float x1 = Uniform(generator, 2 + kMargin, side - 2 - kMargin - w);
    const float y1 = Uniform(generator, 2 + kMargin, side - 2 - kMargin - h);
    scene.yard->AddBlock(x1, y1, x1 + w, y1 + h);
  }
  return scene;
}

}  // namespace

Scene RandomBoxScene(uint32_t seed, int boxes) {
  return RandomBoxesInSquare(seed, boxes, 100, 6);
}

Scene LargeRandomBoxScene(uint32_t seed, int boxes) {
  return RandomBoxesInSquare(seed, boxes, 512, 4);
}

Scene GridMapScene(uint32_t seed, int rooms) {
  constexpr int kSide = 512;
  CellGrid grid{kSide, kSide, std::vector<uint8_t>(size_t{kSide} * kSide)};
  std::mt19937 generator(seed);
  for (int i = 0; i < rooms; ++i) {
    const int w = 1 + static_cast<int>(generator() % 8), h = 1 + static_cast<int>(generator() % 8);
    // At least two cells stay free on each side, which keeps the start and goal corners open.
    // Blocks may overlap; a cell marked twice is simply blocked.
    const int column = 2 + static_cast<int>(generator() % (kSide - 4 - w));
    const int row = 2 + static_cast<int>(generator() % (kSide - 4 - h));
    for (int r = row; r < row + h; ++r)
      for (int c = column; c < column + w; ++c) grid.blocked[size_t{kSide} * r + c] = 1;
  }
  // With a margin of 0.25 a passage one cell wide keeps 0.5 after both sides grow; a margin of 0.5
  // would close it.
  Scene scene = EmptyScene(kSide, 0.25f);
  scene.goalX = scene.goalY = kSide;
  // Rows count down from the top while y counts up, so a box at row 10 with height 3 covers y 499
  // to 502.
  for (const CellBox& box : BoxesOfCells(grid))
    scene.yard->AddBlock(
        static_cast<float>(box.column), static_cast<float>(kSide - box.row - box.height),
        static_cast<float>(box.column + box.width), static_cast<float>(kSide - box.row));
  return scene;
}

Scene SmallScene() {
  Scene scene = EmptyScene(20, 1);
  // The nearest box grows to (2, 2) and the farthest ends at (17, 16), so both points stay outside
  // the grown boxes.
  scene.startX = scene.startY = 1;
  scene.goalX = scene.goalY = 19;
  tYard& yard = *scene.yard;
  yard.AddBlock(3, 3, 6, 5);
  yard.AddBlock(9, 2, 11, 9);
  yard.AddBlock(4, 11, 8, 13);
  yard.AddBlock(13, 12, 16, 15);
  yard.AddBlock(14, 4, 17, 6);
  return scene;
}

void BuildSceneGraph(Scene& scene) {
  scene.yard->BuildGraph(scene.startX, scene.startY, scene.goalX, scene.goalY);
}

// A Scene owns its yard and cannot be copied, so a caller with a named scene has to move it in and
// is left without a yard.
void PlaceScene(Scene scene, tAntarium& colony) {
  colony.yard = std::move(scene.yard);
  colony.startX = scene.startX;
  colony.startY = scene.startY;
  colony.goalX = scene.goalX;
  colony.goalY = scene.goalY;
}

void SetUpStartRun(Scene scene, Canvas& image, tAntarium& colony) {
  // The colony holds only a pointer, so the canvas has to outlive the run.
  colony.image = &image;
  PlaceScene(std::move(scene), colony);
  colony.antCount = 15;
  colony.strategy = 1;
  colony.evaporation = 0.5f;
  colony.alpha = 3;
  colony.beta = 2;
}

std::filesystem::path SaveDenseScene(const std::filesystem::path& folder) {
  SetProgramFolder(folder);
  DialogHandler silent;  // the save confirms itself in a box
  silent.message = [](const std::string&) {};
  SetDialogHandler(silent);
  tAntarium colony;
  colony.yard = DenseScene().yard;
  colony.SaveModel();
  // A default handler is set here, not the one that was in place before the call.
  SetDialogHandler({});
  // The path is spelled out here and not reported by SaveModel, so it has to match the name the
  // store gives the file.
  return folder / "model" / "model1.txt";
}

// The limits that are switched off still carry the text "1"; only the cycle limit is on. The
// colony values mirror SetUpStartRun, and start and goal mirror DenseScene.
SearchInputs DenseInputs(uint16_t maxCycles) {
  const auto field = [](const std::string& text) { return InputField(text); };
  return {.antCount = field("15"),
          .alpha = field("3"),
          .beta = field("2"),
          .strategy = field("1"),
          .evaporation = field("0.5"),
          .robotSize = field("0.5"),
          .cycles = field(std::to_string(maxCycles)),
          .goalHits = field("1"),
          .timeMs = field("1"),
          .pathLength = field("1"),
          .cyclesOn = true,
          .goalHitsOn = false,
          .timeOn = false,
          .pathLengthOn = false,
          .startX = field("0"),
          .startY = field("0"),
          .goalX = field("100"),
          .goalY = field("100")};
}

int RunBenchmarksWithRecordsAside(int argc, char** argv) {
  QTemporaryDir records;
  if (!records.isValid()) return 1;
  // This comes before the benchmarks run, so that whatever they save under the program folder
  // lands in the temporary one, which lives until this function returns.
  SetProgramFolder(records.path().toStdString());
  return RunBenchmarks(argc, argv);
}

}  // namespace antpath

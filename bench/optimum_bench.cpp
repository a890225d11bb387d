// The index of a layout's shortest walks (OptimumIndex) beside the optimum found without a graph
// (OptimumWithoutGraph) under the exact rule, in one process on the same scenes and queries,
// timed in processor time. main prints a table, one scene a row, before the benchmarks run:
// the index's build, then for random pairs of free points and for pairs across the scene
// today's time per query, the index's and today's over the index's; last the build over one
// of today's queries across the scene.
//
// Scenes: the dense one and the bricks of bench/scenes; 1 000 and 4 000 random boxes on
// 512 x 512 (LargeRandomBoxScene); a grid of 64 x 64 cells of 4 units, a box of 2 in every cell
// but the last, robot 0.5; the 512 x 512 grid map of 3 000 random blocks (GridMapScene); a
// 512 x 512 cell map of rooms (walls every 32 cells, a door of 4 in every wall) whose blocked
// cells, 2 x 2 units each, become boxes by BoxesOfCells, robot 0.5. Rule: exact.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "scenes.h"
#include "search/cell_boxes.h"
#include "search/exact_visibility.h"
#include "search/optimum.h"
#include "search/optimum_index.h"

namespace {

using antpath::GrownBoxHolding;
using antpath::Optimum;
using antpath::OptimumIndex;
using antpath::OptimumWithoutGraph;
using antpath::Point;
using antpath::Scene;

constexpr float kMargin = 0.5f;

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

std::unique_ptr<tYard> ExactYard(int side) {
  auto yard = std::make_unique<tYard>(static_cast<uint16_t>(side), static_cast<uint16_t>(side));
  yard->robotMargin = kMargin;
  yard->visibility = antpath::Visibility::kExact;
  return yard;
}

std::unique_ptr<tYard> CellLattice(int cells) {
  auto yard = ExactYard(4 * cells);
  for (int column = 0; column < cells; ++column)
    for (int row = 0; row < cells; ++row)
      if (column + 1 < cells || row + 1 < cells)
        yard->AddBlock(4.0f * column + 1, 4.0f * row + 1, 4.0f * column + 3, 4.0f * row + 3);
  return yard;
}

std::unique_ptr<tYard> Rooms(int side) {
  antpath::CellGrid grid{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side)};
  for (int line = 0; line < side; line += 32)
    for (int along = 0; along < side; ++along) {
      if (along % 32 >= 14 && along % 32 < 18) continue;
      grid.blocked[static_cast<size_t>(line) * side + along] = 1;
      grid.blocked[static_cast<size_t>(along) * side + line] = 1;
    }
  auto yard = ExactYard(2 * side);
  for (const antpath::CellBox& box : antpath::BoxesOfCells(grid)) {
    const auto y = static_cast<float>(2 * (side - box.row - box.height));
    yard->AddBlock(static_cast<float>(2 * box.column), y,
                   static_cast<float>(2 * (box.column + box.width)),
                   y + static_cast<float>(2 * box.height));
  }
  return yard;
}

std::unique_ptr<tYard> Exact(Scene scene) {
  scene.yard->visibility = antpath::Visibility::kExact;
  return std::move(scene.yard);
}

struct NamedScene {
  const char* name;
  std::function<std::unique_ptr<tYard>()> make;
};

const NamedScene kScenes[] = {
    {"dense", [] { return Exact(antpath::DenseScene()); }},
    {"bricks", [] { return Exact(antpath::RowScene()); }},
    {"random 1000", [] { return Exact(antpath::LargeRandomBoxScene(1, 1000)); }},
    {"random 4000", [] { return Exact(antpath::LargeRandomBoxScene(1, 4000)); }},
    {"grid 64x64", [] { return CellLattice(64); }},
    {"map 512x512", [] { return Exact(antpath::GridMapScene(1, 3000)); }},
    {"rooms 512x512", [] { return Rooms(512); }},
};

struct Query {
  uint16_t startX, startY, goalX, goalY;
};

// A whole-unit point of the yard that no grown box holds, drawn at random.
class FreePoints {
 public:
  explicit FreePoints(const tYard& yard)
      : yard(yard), x(0, static_cast<int>(yard.sizeX)), y(0, static_cast<int>(yard.sizeY)) {}
  Point Next() {
    Point p;
    do p = {static_cast<double>(x(random)), static_cast<double>(y(random))};
    while (GrownBoxHolding(yard, static_cast<float>(p.x), static_cast<float>(p.y)));
    return p;
  }

 private:
  const tYard& yard;
  std::mt19937 random{2017};
  std::uniform_int_distribution<int> x, y;
};

Query Between(Point start, Point goal) {
  return {static_cast<uint16_t>(start.x), static_cast<uint16_t>(start.y),
          static_cast<uint16_t>(goal.x), static_cast<uint16_t>(goal.y)};
}

// Pairs of free points, from a fixed seed.
std::vector<Query> RandomQueries(const tYard& yard, int count) {
  FreePoints points(yard);
  std::vector<Query> queries;
  for (int i = 0; i < count; ++i) {
    const Point start = points.Next();
    queries.push_back(Between(start, points.Next()));
  }
  return queries;
}

// The free whole-unit point nearest to `to`, searched in squares of growing size around it.
Point FreeNearest(const tYard& yard, Point to) {
  std::optional<Point> best;
  double bestSquare = 0;
  for (int reach = 0; !best || reach * reach <= bestSquare; ++reach)
    for (int dx = -reach; dx <= reach; ++dx)
      for (int dy = -reach; dy <= reach; ++dy) {
        if (std::max(std::abs(dx), std::abs(dy)) != reach) continue;
        const Point p{to.x + dx, to.y + dy};
        if (p.x < 0 || p.y < 0 || p.x > yard.sizeX || p.y > yard.sizeY) continue;
        const double square = static_cast<double>(dx * dx + dy * dy);
        if ((best && square >= bestSquare) ||
            GrownBoxHolding(yard, static_cast<float>(p.x), static_cast<float>(p.y)))
          continue;
        best = p;
        bestSquare = square;
      }
  return *best;
}

// Queries across the scene: from the free point nearest (0, 0) to the one nearest the far
// corner, then pairs of free points further apart than half the diagonal, from a fixed seed.
std::vector<Query> FarQueries(const tYard& yard, int count) {
  const double sizeX = yard.sizeX, sizeY = yard.sizeY;
  std::vector<Query> queries{Between(FreeNearest(yard, {0, 0}), FreeNearest(yard, {sizeX, sizeY}))};
  FreePoints points(yard);
  const double halfDiagonal = std::hypot(sizeX, sizeY) / 2;
  while (static_cast<int>(queries.size()) < count) {
    const Point start = points.Next(), goal = points.Next();
    if (std::hypot(start.x - goal.x, start.y - goal.y) > halfDiagonal)
      queries.push_back(Between(start, goal));
  }
  return queries;
}

// Processor seconds per query over rounds of the queries, until at least `least` seconds.
double SecondsPerQuery(const std::vector<Query>& queries, double least,
                       const std::function<std::optional<Optimum>(const Query&)>& ask) {
  const double begin = ProcessSeconds();
  size_t asked = 0;
  do {
    for (const Query& q : queries) benchmark::DoNotOptimize(ask(q));
    asked += queries.size();
  } while (ProcessSeconds() - begin < least);
  return (ProcessSeconds() - begin) / static_cast<double>(asked);
}

// Today's time per query and the index's, and whether their lengths agree on every query.
struct Times {
  double today, index;
  bool same;
};

Times TimeQueries(const tYard& yard, OptimumIndex& index, const std::vector<Query>& queries) {
  bool same = true;
  for (const Query& q : queries) {
    const auto today = OptimumWithoutGraph(yard, q.startX, q.startY, q.goalX, q.goalY);
    const auto found = index.Shortest(q.startX, q.startY, q.goalX, q.goalY);
    same = same && today.has_value() == found.has_value() &&
           (!today || std::abs(today->length - found->length) <= 0x1p-23 * today->length);
  }
  const double today = SecondsPerQuery(queries, 0.5, [&](const Query& q) {
    return OptimumWithoutGraph(yard, q.startX, q.startY, q.goalX, q.goalY);
  });
  const double byIndex = SecondsPerQuery(queries, 0.5, [&](const Query& q) {
    return index.Shortest(q.startX, q.startY, q.goalX, q.goalY);
  });
  return {today, byIndex, same};
}

void PrintRow(const NamedScene& named) {
  const std::unique_ptr<tYard> yard = named.make();
  const double buildBegin = ProcessSeconds();
  OptimumIndex index(*yard);
  const double build = ProcessSeconds() - buildBegin;
  const Times random = TimeQueries(*yard, index, RandomQueries(*yard, 8));
  const Times far = TimeQueries(*yard, index, FarQueries(*yard, 8));
  std::printf(
      "| %-13s | %5u | %6zu | %9zu | %8.1f | %9.4f | %9.4f | %6.1f | %9.3f | %9.4f | %6.1f | "
      "%7.2f | %s\n",
      named.name, yard->blockCount, index.CornerCount(), index.EdgeCount(), 1e3 * build,
      1e3 * random.today, 1e3 * random.index, random.today / random.index, 1e3 * far.today,
      1e3 * far.index, far.today / far.index, build / far.today,
      random.same && far.same ? "same" : "DIFFER");
}

void PrintTable() {
  std::printf(
      "|               |       |         |          |          | random pairs                   "
      " | far pairs                       |         |\n"
      "| scene         | boxes | corners |    edges | build ms | today ms  | index ms  |  ratio"
      " | today ms  | index ms  |  ratio | build/q | lengths\n");
  for (const NamedScene& named : kScenes) PrintRow(named);
  std::fflush(stdout);
}

// The dense scene's goal dragged by one unit at a time along a square's border, the start
// fixed at (0, 0): one query a step.
std::vector<Query> DraggedGoal() {
  std::vector<Query> queries;
  for (int step = 0; step < 160; ++step) {
    const int side = step / 40, along = step % 40;
    const int offsets[4][2] = {{along, 0}, {40, along}, {40 - along, 40}, {0, 40 - along}};
    queries.push_back({0, 0, static_cast<uint16_t>(50 + offsets[side][0]),
                       static_cast<uint16_t>(50 + offsets[side][1])});
  }
  return queries;
}

void BM_DraggedGoalDense(benchmark::State& state) {
  const std::unique_ptr<tYard> yard = Exact(antpath::DenseScene());
  OptimumIndex index(*yard);
  const std::vector<Query> queries = DraggedGoal();
  size_t next = 0;
  for (auto _ : state) {
    const Query& q = queries[next];
    benchmark::DoNotOptimize(index.Shortest(q.startX, q.startY, q.goalX, q.goalY));
    next = (next + 1) % queries.size();
  }
  state.counters["queries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DraggedGoalDense)->MeasureProcessCPUTime();

void BM_BuildIndex(benchmark::State& state) {
  const std::unique_ptr<tYard> yard = kScenes[state.range(0)].make();
  for (auto _ : state) benchmark::DoNotOptimize(OptimumIndex(*yard).EdgeCount());
  state.SetLabel(kScenes[state.range(0)].name);
}
BENCHMARK(BM_BuildIndex)->DenseRange(0, 2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintTable();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The index of a layout's shortest walks (OptimumIndex) beside the optimum found without a graph
// (OptimumWithoutGraph) under the exact rule, in one process on the same scenes and queries,
// timed in processor time. main prints a table, one scene a row, before the benchmarks run:
// today's time per query, the index's, its build and today's time over the index's.
//
// Scenes: the dense one and the bricks of bench/scenes; 1 000 and 4 000 random boxes on
// 512 x 512 (LargeRandomBoxScene); a grid of 64 x 64 cells of 4 units, a box of 2 in every cell
// but the last, robot 0.5; the 512 x 512 grid map of 3 000 random blocks (GridMapScene); a
// 512 x 512 cell map of rooms (walls every 32 cells, a door of 4 in every wall) whose blocked
// cells, 2 x 2 units each, become boxes by BoxesOfCells, robot 0.5. Rule: exact.

#include <benchmark/benchmark.h>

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

// Pairs of whole-unit points of the yard that no grown box holds, from a fixed seed.
std::vector<Query> RandomQueries(const tYard& yard, int count) {
  std::mt19937 random(2017);
  std::uniform_int_distribution<int> x(0, static_cast<int>(yard.sizeX)),
      y(0, static_cast<int>(yard.sizeY));
  const auto freePoint = [&](uint16_t& px, uint16_t& py) {
    do {
      px = static_cast<uint16_t>(x(random));
      py = static_cast<uint16_t>(y(random));
    } while (GrownBoxHolding(yard, px, py));
  };
  std::vector<Query> queries(static_cast<size_t>(count));
  for (Query& q : queries) {
    freePoint(q.startX, q.startY);
    freePoint(q.goalX, q.goalY);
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

void PrintRow(const NamedScene& named) {
  const std::unique_ptr<tYard> yard = named.make();
  const double buildBegin = ProcessSeconds();
  OptimumIndex index(*yard);
  const double build = ProcessSeconds() - buildBegin;
  const std::vector<Query> queries = RandomQueries(*yard, 8);
  int differ = 0;
  for (const Query& q : queries) {
    const auto today = OptimumWithoutGraph(*yard, q.startX, q.startY, q.goalX, q.goalY);
    const auto found = index.Shortest(q.startX, q.startY, q.goalX, q.goalY);
    differ += today.has_value() != found.has_value() ||
              (today && std::abs(today->length - found->length) > 0x1p-23 * today->length);
  }
  const double todayTime = SecondsPerQuery(queries, 0.5, [&](const Query& q) {
    return OptimumWithoutGraph(*yard, q.startX, q.startY, q.goalX, q.goalY);
  });
  const double indexTime = SecondsPerQuery(queries, 0.5, [&](const Query& q) {
    return index.Shortest(q.startX, q.startY, q.goalX, q.goalY);
  });
  std::printf("| %-13s | %5u | %6zu | %9zu | %10.4f | %10.4f | %9.1f | %6.1f | %7.2f | %s\n",
              named.name, yard->blockCount, index.CornerCount(), index.EdgeCount(), 1e3 * todayTime,
              1e3 * indexTime, 1e3 * build, todayTime / indexTime, build / todayTime,
              differ == 0 ? "same" : "DIFFER");
}

void PrintTable() {
  std::printf(
      "| scene         | boxes | corners |    edges | today ms/q | index ms/q | build ms |  ratio"
      " | build/q | lengths\n");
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

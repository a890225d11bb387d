// The blocked cells of grid maps as boxes: the time of BoxesOfCells on kinds of maps up to the
// largest side read, with the blocked cells, the boxes, and the runs of blocked cells along the
// rows (the boxes of a cover that joins no rows) as counters.

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <vector>

#include "search/cell_boxes.h"

namespace {

using antpath::CellGrid;

CellGrid Empty(int side) {
  return {side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side)};
}

void Block(CellGrid& grid, int column, int row) {
  grid.blocked[static_cast<size_t>(row) * grid.width + column] = 1;
}

CellGrid Random(int side, double share) {
  CellGrid grid = Empty(side);
  std::mt19937 random(1);
  std::bernoulli_distribution blocked(share);
  for (uint8_t& cell : grid.blocked) cell = blocked(random) ? 1 : 0;
  return grid;
}

/// Rooms of 32 x 32 cells behind walls one cell thick, each wall with a door of 4 cells.
CellGrid Rooms(int side) {
  CellGrid grid = Empty(side);
  for (int line = 0; line < side; line += 32)
    for (int along = 0; along < side; ++along) {
      if (along % 32 >= 14 && along % 32 < 18) continue;
      Block(grid, along, line);
      Block(grid, line, along);
    }
  return grid;
}

/// A maze of corridors one cell wide (a depth-first walk over the odd cells).
CellGrid Maze(int side) {
  CellGrid grid = Empty(side);
  std::fill(grid.blocked.begin(), grid.blocked.end(), 1);
  std::mt19937 random(3);
  std::vector<std::pair<int, int>> path{{1, 1}};
  grid.blocked[static_cast<size_t>(side) + 1] = 0;
  const int steps[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
  while (!path.empty()) {
    const auto [x, y] = path.back();
    std::vector<int> open;
    for (int i = 0; i < 4; ++i) {
      const int nx = x + steps[i][0], ny = y + steps[i][1];
      if (nx > 0 && ny > 0 && nx < side - 1 && ny < side - 1 &&
          grid.blocked[static_cast<size_t>(ny) * side + nx])
        open.push_back(i);
    }
    if (open.empty()) {
      path.pop_back();
      continue;
    }
    const int i = open[random() % open.size()];
    const int nx = x + steps[i][0], ny = y + steps[i][1];
    grid.blocked[static_cast<size_t>(y + steps[i][1] / 2) * side + x + steps[i][0] / 2] = 0;
    grid.blocked[static_cast<size_t>(ny) * side + nx] = 0;
    path.push_back({nx, ny});
  }
  return grid;
}

/// Buildings: rectangles of 4 to 40 cells a side at random places, overlapping.
CellGrid City(int side) {
  CellGrid grid = Empty(side);
  std::mt19937 random(5);
  std::uniform_int_distribution<int> size(4, 40), place(0, side - 41);
  for (int building = 0; building < side * side / 2000; ++building) {
    const int x = place(random), y = place(random), w = size(random), h = size(random);
    for (int row = y; row < y + h; ++row)
      for (int column = x; column < x + w; ++column) Block(grid, column, row);
  }
  return grid;
}

size_t RowRuns(const CellGrid& grid) {
  size_t runs = 0;
  for (int row = 0; row < grid.height; ++row)
    for (int column = 0; column < grid.width; ++column)
      runs += grid.Blocked(column, row) && (column == 0 || !grid.Blocked(column - 1, row));
  return runs;
}

void BM_BoxesOfCells(benchmark::State& state, const std::function<CellGrid()>& make) {
  const CellGrid grid = make();
  size_t boxes = 0;
  for (auto _ : state) {
    const std::vector<antpath::CellBox> cover = antpath::BoxesOfCells(grid);
    boxes = cover.size();
    benchmark::DoNotOptimize(cover.data());
  }
  size_t blocked = 0;
  for (uint8_t cell : grid.blocked) blocked += cell;
  state.counters["cells"] = static_cast<double>(grid.blocked.size());
  state.counters["blocked"] = static_cast<double>(blocked);
  state.counters["boxes"] = static_cast<double>(boxes);
  state.counters["row_runs"] = static_cast<double>(RowRuns(grid));
}

BENCHMARK_CAPTURE(BM_BoxesOfCells, random_10pc_512, [] {
  return Random(512, 0.1);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoxesOfCells, random_30pc_512, [] {
  return Random(512, 0.3);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoxesOfCells, rooms_512, [] {
  return Rooms(512);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoxesOfCells, maze_511, [] {
  return Maze(511);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoxesOfCells, city_512, [] {
  return City(512);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoxesOfCells, city_4096, [] {
  return City(4096);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoxesOfCells, random_30pc_4096, [] {
  return Random(4096, 0.3);
})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

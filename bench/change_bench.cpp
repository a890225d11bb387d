// One change of a running colony's world on the dense scene: the shortest preset after 20
// cycles, a box of 1 to 3 units added anywhere (and taken out again untimed) or an existing box
// taken out (and put back untimed), under each reaction. Timed: ChangingColony::Apply, the graph
// of the changed scene built afresh, the colony's pheromone and best walk carried onto it and the
// reaction, and the changed scene's optimum as a watched run finds it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "bench_runner.h"
#include "scenes.h"
#include "search/changing_colony.h"
#include "search/colony_presets.h"
#include "search/shortest_path.h"

using namespace antpath;

namespace {

enum ChangeKindArg { kAdd, kRemove };

const Clock kStandingClock = [] { return uint32_t{0}; };

void BM_Change(benchmark::State& state) {
  Scene scene = DenseScene();
  const ColonySettings settings{.antCount = 15,
                                .strategy = 1,
                                .alpha = 3,
                                .beta = 2,
                                .useMaxCycles = true,
                                .maxCycles = 65535};
  const PreparedGraph graph(std::move(scene.yard), scene.startX, scene.startY, scene.goalX,
                            scene.goalY, settings.beta);
  ColonyVariant variant = FindColonyPreset("shortest")->variant;
  variant.change = static_cast<ChangeReaction>(state.range(1));
  const RandomSource draws = SeededSource(1);
  ChangingColony colony(graph, settings, variant, draws, kStandingClock);
  for (int cycle = 0; cycle < 20; ++cycle) colony.Cycle();
  std::mt19937 random(34);
  const auto uniform = [&random](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  for (auto _ : state) {
    SceneChange change, undo;
    if (state.range(0) == kAdd) {
      const float x = uniform(5, 92), y = uniform(5, 92);
      change = AddBoxChange(20, {x, y, x + uniform(1, 3), y + uniform(1, 3)});
      undo = RemoveBoxChange(20, colony.Graph().blockCount);
    } else {
      const auto i = static_cast<uint32_t>(uniform(0, 254.99f));
      const tblock was = *colony.Graph().blocks[i];
      change = RemoveBoxChange(20, i);
      // Put back, last in the order: the scene holds the same boxes again.
      undo = AddBoxChange(20, {was.x1, was.y1, was.x2, was.y2});
    }
    const auto begin = std::chrono::steady_clock::now();
    colony.Apply(change);
    benchmark::DoNotOptimize(ShortestStartGoalDistance(colony.Graph()));
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    colony.Apply(undo);
  }
  state.counters["nodes"] = colony.Graph().nodeCount;
}
BENCHMARK(BM_Change)
    ->ArgNames({"remove", "reaction"})
    ->ArgsProduct({{kAdd, kRemove}, {0, 1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv);
}

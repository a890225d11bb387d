// One change of a running colony's world on the dense scene: the shortest preset after 20
// cycles, a box of 1 to 3 units added anywhere (and taken out again untimed), an existing box
// moved by up to 5 units (and moved back untimed) or taken out (and put back untimed), the start
// or the goal moved to a free place, under each reaction. Timed: ChangingColony::Apply, the
// graph of the changed scene with its edges, the colony's pheromone and best walk carried onto
// it and the reaction, and the changed scene's optimum as a watched run asks for it. The first
// change of a run, which makes the graph editable, is timed apart (BM_FirstChange).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include "bench_runner.h"
#include "scenes.h"
#include "search/changing_colony.h"
#include "search/colony_presets.h"
#include "search/visibility.h"
#include "timed_rounds.h"

using namespace antpath;

namespace {

enum ChangeKindArg { kAdd, kMove, kRemove, kMoveStart, kMoveGoal };

const Clock kStandingClock = [] { return uint32_t{0}; };

const ColonySettings kSettings{
    .antCount = 15, .strategy = 1, .alpha = 3, .beta = 2, .useMaxCycles = true, .maxCycles = 65535};

// The dense scene's graph and the shortest preset with a reaction, 20 cycles into its run.
class RunningColony {
 public:
  explicit RunningColony(int64_t reaction, uint32_t mostEditedNodes = kMostEditedNodes) {
    Scene scene = DenseScene();
    graph = std::make_unique<PreparedGraph>(std::move(scene.yard), scene.startX, scene.startY,
                                            scene.goalX, scene.goalY, kSettings.beta);
    ColonyVariant variant = FindColonyPreset("shortest")->variant;
    variant.change = static_cast<ChangeReaction>(reaction);
    colony = std::make_unique<ChangingColony>(*graph, kSettings, variant, draws, kStandingClock,
                                              mostEditedNodes);
    for (int cycle = 0; cycle < 20; ++cycle) colony->Cycle();
  }

  // Times one change of the kind with the optimum; what undoes it is not timed.
  double TimedChange(int64_t kind) {
    const tYard& graph = colony->Graph();
    SceneChange change, undo;
    switch (kind) {
      case kAdd: {
        const float x = Uniform(5, 92), y = Uniform(5, 92);
        change = AddBoxChange(20, {x, y, x + Uniform(1, 3), y + Uniform(1, 3)});
        undo = RemoveBoxChange(20, graph.blockCount);
        break;
      }
      case kMove: {
        const uint32_t i = Box();
        const tblock was = *graph.blocks[i];
        const float dx = Uniform(-5, 5), dy = Uniform(-5, 5);
        change = MoveBoxChange(20, i, {was.x1 + dx, was.y1 + dy, was.x2 + dx, was.y2 + dy});
        undo = MoveBoxChange(20, i, {was.x1, was.y1, was.x2, was.y2});
        break;
      }
      case kRemove: {
        const uint32_t i = Box();
        const tblock was = *graph.blocks[i];
        change = RemoveBoxChange(20, i);
        // Put back, last in the order: the scene holds the same boxes again.
        undo = AddBoxChange(20, {was.x1, was.y1, was.x2, was.y2});
        break;
      }
      default: {
        const ChangeKind end = kind == kMoveStart ? ChangeKind::kMoveStart : ChangeKind::kMoveGoal;
        change = PointChange(20, end, FreePlace());
        break;
      }
    }
    const auto begin = std::chrono::steady_clock::now();
    colony->Apply(change);
    benchmark::DoNotOptimize(colony->Optimum());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (kind != kMoveStart && kind != kMoveGoal) colony->Apply(undo);
    return seconds;
  }

  const tYard& Graph() const { return colony->Graph(); }

 private:
  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }
  uint32_t Box() {
    return std::uniform_int_distribution<uint32_t>(0, colony->Graph().blockCount - 1)(random);
  }
  // A whole point off every box with its border and off the other end.
  ChangePoint FreePlace() {
    const tYard& graph = colony->Graph();
    for (;;) {
      const ChangePoint p{static_cast<uint16_t>(Uniform(0, 100)),
                          static_cast<uint16_t>(Uniform(0, 100))};
      const auto holds = [&p](const auto& block) {
        return block->x1 <= p.x && p.x <= block->x2 && block->y1 <= p.y && p.y <= block->y2;
      };
      const bool atAnEnd = std::any_of(graph.nodes.end() - 2, graph.nodes.end(),
                                       [&p](auto& n) { return n->x == p.x && n->y == p.y; });
      if (!atAnEnd && std::none_of(graph.blocks.begin(), graph.blocks.end(), holds)) return p;
    }
  }

  std::unique_ptr<PreparedGraph> graph;
  const RandomSource draws = SeededSource(1);
  std::unique_ptr<ChangingColony> colony;  ///< after the graph and the draws: refers to them
  std::mt19937 random{34};
};

void BM_Change(benchmark::State& state) {
  const bool rebuilt = state.range(2) != 0;
  RunningColony running(state.range(1), rebuilt ? 0 : kMostEditedNodes);
  // The first change makes the graph editable (BM_FirstChange times it), the first of each kind
  // lays out the storage the later ones take again.
  for (const int64_t kind : {kAdd, kMove, kRemove, kMoveStart, kMoveGoal})
    running.TimedChange(kind);
  TimeRounds(state, [&] { return running.TimedChange(state.range(0)); });
  state.counters["nodes"] = running.Graph().nodeCount;
}
BENCHMARK(BM_Change)
    ->ArgNames({"kind", "reaction", "rebuilt"})
    ->ArgsProduct({{kAdd, kMove, kRemove, kMoveStart, kMoveGoal}, {0, 1, 2, 3}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first change of a scene in a run, a box added, which makes the graph editable.
void BM_FirstChange(benchmark::State& state) {
  for (auto _ : state) {
    RunningColony running(0);
    state.SetIterationTime(running.TimedChange(kAdd));
  }
}
BENCHMARK(BM_FirstChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv);
}

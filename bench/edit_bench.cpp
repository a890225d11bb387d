// One edit of the editable graph, with its optimum, on the dense and the brick scene under both
// rules (the exact one also with the graph of tangent edges), beside the full build of the same
// graph with its optimum. Each edit is timed alone; a box put in is taken out again, a box taken
// out put back and a moved box moved back untimed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

#include "bench_runner.h"
#include "scenes.h"
#include "search/exact_visibility.h"
#include "search/graph_edit.h"
#include "search/shortest_path.h"
#include "search/yard.h"
#include "timed_rounds.h"

using namespace antpath;

namespace {

enum SceneKind { kDense, kBricks };
enum EditKind { kAdd, kMove, kRemove, kMoveStart, kMoveGoal };

enum RuleKind { kRectangle, kExact, kExactTangent };

Scene SceneOf(int64_t kind, int64_t rule) {
  Scene scene = kind == kDense ? DenseScene() : RowScene();
  scene.yard->visibility = rule == kRectangle ? Visibility::kRectangle : Visibility::kExact;
  scene.yard->graphEdges = rule == kExactTangent ? GraphEdges::kTangent : GraphEdges::kAll;
  return scene;
}

// Edits of one kind drawn from a fixed seed: boxes of 1 to 3 units anywhere in the area, a box
// dragged by up to 5 units, an end moved to a free place.
class Edits {
 public:
  explicit Edits(EditableGraph& graph) : graph(graph) {}

  // Times one edit of the kind; what undoes it is not timed.
  double TimedEdit(int64_t kind) {
    switch (kind) {
      case kAdd: {
        const float x = Uniform(0, 97), y = Uniform(0, 97);
        const double seconds =
            Timed([&] { graph.AddBox(x, y, x + Uniform(1, 3), y + Uniform(1, 3)); });
        graph.RemoveBox(graph.BoxCount() - 1);
        return seconds;
      }
      case kMove: {
        const size_t i = Box();
        const tblock was = *graph.Yard().blocks[i];
        const float dx = Uniform(-5, 5), dy = Uniform(-5, 5);
        const double seconds =
            Timed([&] { graph.MoveBox(i, was.x1 + dx, was.y1 + dy, was.x2 + dx, was.y2 + dy); });
        graph.MoveBox(i, was.x1, was.y1, was.x2, was.y2);
        return seconds;
      }
      case kRemove: {
        const size_t i = Box();
        const tblock was = *graph.Yard().blocks[i];
        const double seconds = Timed([&] { graph.RemoveBox(i); });
        graph.AddBox(was.x1, was.y1, was.x2, was.y2);
        return seconds;
      }
      default: {
        const auto [x, y] = FreePlace();
        return Timed([&] { kind == kMoveStart ? graph.MoveStart(x, y) : graph.MoveGoal(x, y); });
      }
    }
  }

 private:
  static double Timed(const std::function<void()>& edit) {
    const auto begin = std::chrono::steady_clock::now();
    edit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }
  size_t Box() { return std::uniform_int_distribution<size_t>(0, graph.BoxCount() - 1)(random); }
  std::pair<uint16_t, uint16_t> FreePlace() {
    for (;;) {
      const auto x = static_cast<uint16_t>(Uniform(0, 100)),
                 y = static_cast<uint16_t>(Uniform(0, 100));
      if (!GrownBoxHolding(graph.Yard(), x, y)) return {x, y};
    }
  }

  EditableGraph& graph;
  std::mt19937 random{34};
};

void BM_Edit(benchmark::State& state) {
  const Scene scene = SceneOf(state.range(0), state.range(1));
  EditableGraph graph(*scene.yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
  Edits edits(graph);
  TimeRounds(state, [&] { return edits.TimedEdit(state.range(2)); });
  state.counters["nodes"] = graph.Yard().nodeCount;
}
BENCHMARK(BM_Edit)
    ->ArgNames({"bricks", "rule", "edit"})
    ->ArgsProduct({{kDense, kBricks},
                   {kRectangle, kExact, kExactTangent},
                   {kAdd, kMove, kRemove, kMoveStart, kMoveGoal}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The graph built from scratch with its optimum: as the study prepares it, without matrices,
// or as the window builds it, with them.
void BM_FullBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = SceneOf(state.range(0), state.range(1));
    state.ResumeTiming();
    if (state.range(2) == 0)
      BuildGraphWithoutMatrices(*scene.yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
    else
      BuildSceneGraph(scene);
    benchmark::DoNotOptimize(ShortestStartGoalDistance(*scene.yard));
    state.PauseTiming();
    scene = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FullBuild)
    ->ArgNames({"bricks", "rule", "matrices"})
    ->ArgsProduct({{kDense, kBricks}, {kRectangle, kExact, kExactTangent}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarks(argc, argv);
}

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "scenes.h"
#include "search/colony.h"
#include "search/edge_list.h"
#include "search/optimum.h"

using namespace antpath;

namespace {

constexpr size_t kMaxNodes = 1022;

// What any graph of the largest model costs at least: three zero-filled matrices.
void BM_ZeroFilledMatrices(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::vector<float>> pheromone, distance, desirability;
    pheromone.assign(kMaxNodes, std::vector<float>(kMaxNodes, 0.0f));
    distance.assign(kMaxNodes, std::vector<float>(kMaxNodes, 0.0f));
    desirability.assign(kMaxNodes, std::vector<float>(kMaxNodes, 0.0f));
    benchmark::DoNotOptimize(pheromone.data());
    benchmark::DoNotOptimize(distance.data());
    benchmark::DoNotOptimize(desirability.data());
    state.PauseTiming();
    pheromone = {};
    distance = {};
    desirability = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZeroFilledMatrices)->Unit(benchmark::kMillisecond);

// BuildGraph alone: the scene is made and disposed of outside the timed part.
void BuildGraphOn(benchmark::State& state, const std::function<Scene()>& makeScene,
                  antpath::Visibility visibility = antpath::Visibility::kRectangle) {
  double edges = 0, nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = makeScene();
    scene.yard->visibility = visibility;
    state.ResumeTiming();
    BuildSceneGraph(scene);
    state.PauseTiming();
    nodes = scene.yard->nodeCount;
    edges = 0;
    for (const auto& node : scene.yard->nodes) edges += node->degree;
    edges /= 2;
    scene = {};
    state.ResumeTiming();
  }
  state.counters["nodes"] = nodes;
  state.counters["meanDegree"] = 2 * edges / nodes;
}

void BM_BuildGraphDense(benchmark::State& state) {
  BuildGraphOn(state, DenseScene);
}
BENCHMARK(BM_BuildGraphDense)->Unit(benchmark::kMillisecond);

// The exact rule on the same scene: at most twice the rectangle rule's time.
void BM_BuildGraphDenseExact(benchmark::State& state) {
  BuildGraphOn(state, DenseScene, antpath::Visibility::kExact);
}
BENCHMARK(BM_BuildGraphDenseExact)->Unit(benchmark::kMillisecond);

// The shortest start-goal walk of the same graph without building it (OptimumWithoutGraph).
void OptimumOn(benchmark::State& state, const std::function<Scene()>& makeScene,
               antpath::Visibility visibility) {
  Scene scene = makeScene();
  scene.yard->visibility = visibility;
  double length = 0;
  for (auto _ : state) {
    const auto optimum =
        OptimumWithoutGraph(*scene.yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
    benchmark::DoNotOptimize(optimum);
    length = optimum ? optimum->length : 0;
  }
  state.counters["length"] = length;
}

void BM_OptimumDense(benchmark::State& state) {
  OptimumOn(state, DenseScene, antpath::Visibility::kRectangle);
}
BENCHMARK(BM_OptimumDense)->Unit(benchmark::kMillisecond);

void BM_OptimumDenseExact(benchmark::State& state) {
  OptimumOn(state, DenseScene, antpath::Visibility::kExact);
}
BENCHMARK(BM_OptimumDenseExact)->Unit(benchmark::kMillisecond);

// Growth with the number of boxes: random scenes of 10 to 255 boxes (the most a yard holds),
// the full graph and the optimum without it, under both rules.
std::function<Scene()> RandomScene(const benchmark::State& state) {
  const auto boxes = static_cast<int>(state.range(0));
  return [boxes] { return RandomBoxScene(static_cast<uint32_t>(boxes), boxes); };
}

void BM_BuildGraphByBoxes(benchmark::State& state) {
  BuildGraphOn(state, RandomScene(state), static_cast<antpath::Visibility>(state.range(1)));
}

void BM_OptimumByBoxes(benchmark::State& state) {
  OptimumOn(state, RandomScene(state), static_cast<antpath::Visibility>(state.range(1)));
}

void ByBoxes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"boxes", "exact"});
  for (const int rule : {0, 1})
    for (const int boxes : {10, 50, 100, 200, 255}) benchmark->Args({boxes, rule});
  benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_BuildGraphByBoxes)->Apply(ByBoxes);
BENCHMARK(BM_OptimumByBoxes)->Apply(ByBoxes);

// The graph a study prepares once before its runs: nodes, neighbour lists and the edge list,
// without matrices. Its time is what a study spends on the graph before its workers start.
void BM_PrepareStudyGraphDense(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = DenseScene();
    state.ResumeTiming();
    auto graph = std::make_unique<PreparedGraph>(std::move(scene.yard), scene.startX, scene.startY,
                                                 scene.goalX, scene.goalY, 2);
    state.PauseTiming();
    graph.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PrepareStudyGraphDense)->Unit(benchmark::kMillisecond);

// Large scenes as a study prepares them (PreparedGraph: the graph without matrices, its edge
// list and pheromone), by the kind of graph: the rectangle rule's, the exact rule's whole
// graph and its tangent edges. The scene is the large random one of `boxes` boxes, or with
// boxes 0 the grid map of 3000 blocks. `MiB` counts the arrays the prepared graph holds: nodes,
// neighbour lists, edge list and pheromone.
enum LargeGraph { kRectangleAll, kExactAll, kExactTangent };

void BM_PrepareLargeGraph(benchmark::State& state) {
  const auto boxes = static_cast<int>(state.range(0));
  const auto kind = static_cast<LargeGraph>(state.range(1));
  double nodes = 0, edges = 0, blocks = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = boxes > 0 ? LargeRandomBoxScene(1, boxes) : GridMapScene(1, 3000);
    scene.yard->visibility = kind == kRectangleAll ? Visibility::kRectangle : Visibility::kExact;
    scene.yard->graphEdges = kind == kExactTangent ? GraphEdges::kTangent : GraphEdges::kAll;
    blocks = scene.yard->blockCount;
    state.ResumeTiming();
    auto graph = std::make_unique<PreparedGraph>(std::move(scene.yard), scene.startX, scene.startY,
                                                 scene.goalX, scene.goalY, 2);
    state.PauseTiming();
    const tYard& yard = graph->Yard();
    const EdgeList& list = *graph->Edges();
    nodes = yard.nodeCount;
    edges = list.SlotCount() / 2.0;
    bytes =
        nodes * (sizeof(tNode) + sizeof(void*) + sizeof(std::vector<uint32_t>) + sizeof(uint32_t)) +
        list.SlotCount() * (sizeof(uint32_t) * 2 + sizeof(float) * 3);
    graph.reset();
    state.ResumeTiming();
  }
  state.counters["boxes"] = blocks;
  state.counters["nodes"] = nodes;
  state.counters["edges"] = edges;
  state.counters["MiB"] = bytes / (1 << 20);
}
BENCHMARK(BM_PrepareLargeGraph)
    ->ArgNames({"boxes", "kind"})
    ->ArgsProduct({{1000, 4000, 10000, 0}, {kRectangleAll, kExactAll, kExactTangent}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_BuildGraphRows(benchmark::State& state) {
  BuildGraphOn(state, RowScene);
}
BENCHMARK(BM_BuildGraphRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

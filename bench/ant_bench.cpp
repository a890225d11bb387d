#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/random.h"
#include "scenes.h"
#include "search/ant.h"
#include "search/ant_commons.h"
#include "search/edge_list.h"

using namespace antpath;

namespace {

struct Walk {
  Scene (*makeScene)();
  bool deposit = false;     ///< lay pheromone at every arrival
  bool countDraws = false;  ///< draw from a counting seeded source instead of the clock
};

// One ant walking the scene's graph with the window's default alpha 3 and beta 2, reset on the
// goal and at dead ends. A choice should cost in proportion to the neighbours it looks at, plus
// one clock-seeded draw per roulette turn.
void WalkOn(benchmark::State& state, Walk walk) {
  Scene scene = walk.makeScene();
  BuildSceneGraph(scene);
  tYard& yard = *scene.yard;
  yard.ApplyBeta(2);
  tAnt ant(&yard, yard.nodes[yard.nodeCount - 2].get(), yard.nodes[yard.nodeCount - 1].get(), 3, 3,
           2);
  uint64_t draws = 0, seed = 1;
  if (walk.countDraws) {
    SetRandomSource([&draws, &seed](uint32_t bound) {
      ++draws;
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      return static_cast<uint32_t>(((seed >> 32) * bound) >> 32);
    });
  }
  double neighbours = 0, arrivals = 0;
  for (auto _ : state) {
    if (ant.atGoal == 1) {
      ++arrivals;
      if (walk.deposit) ant.Deposit();
      ant.Reset();
    }
    if (ant.current != ant.goalNode) neighbours += ant.current->degree;
    ant.Step();
  }
  SetRandomSource({});
  double edges = 0;
  for (const auto& node : yard.nodes) edges += node->degree;
  const double steps = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["perNeighbour"] =
      benchmark::Counter(neighbours, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["neighboursPerStep"] = neighbours / steps;
  state.counters["meanDegree"] = edges / yard.nodeCount;
  state.counters["arrivals"] = arrivals;
  if (walk.countDraws) state.counters["drawsPerStep"] = static_cast<double>(draws) / steps;
}

void BM_AntWalkDense(benchmark::State& state) {
  WalkOn(state, {DenseScene});
}
BENCHMARK(BM_AntWalkDense);

void BM_AntWalkRows(benchmark::State& state) {
  WalkOn(state, {RowScene});
}
BENCHMARK(BM_AntWalkRows);

// With every arrival laying pheromone the weights of the reinforced edges are computed again.
void BM_AntWalkDenseDepositing(benchmark::State& state) {
  WalkOn(state, {DenseScene, true});
}
BENCHMARK(BM_AntWalkDenseDepositing);

// A seeded source, as a batch runner installs one per worker: how many draws a step makes.
void BM_AntWalkDenseSeeded(benchmark::State& state) {
  WalkOn(state, {DenseScene, false, true});
}
BENCHMARK(BM_AntWalkDenseSeeded);

void BM_AntWalkRowsSeeded(benchmark::State& state) {
  WalkOn(state, {RowScene, false, true});
}
BENCHMARK(BM_AntWalkRowsSeeded);

// The walking of a run: 15 ants of one colony step in turn, as the colony loop steps them, until
// one arrives; it lays pheromone and all start again. Draws from a seeded source, as a study's
// runs do. This is the ant step as a run on the dense scene takes it.
void BM_ColonyWalkDense(benchmark::State& state) {
  Scene scene = DenseScene();
  BuildSceneGraph(scene);
  tYard& yard = *scene.yard;
  yard.ApplyBeta(2);
  const auto edges = EdgeList::Of(yard);
  const auto commons = std::make_shared<AntCommons>(edges, edges->PheromoneOf(yard));
  const DrawSource draws(SeededSource(1));
  std::vector<std::unique_ptr<tAnt>> ants;
  for (int i = 0; i < 15; ++i)
    ants.push_back(std::make_unique<tAnt>(&yard, yard.nodes[yard.nodeCount - 2].get(),
                                          yard.nodes[yard.nodeCount - 1].get(), 1, 3, 2, draws,
                                          commons));
  double neighbours = 0, arrivals = 0;
  size_t k = 0;
  for (auto _ : state) {
    tAnt& ant = *ants[k];
    if (ant.current != ant.goalNode) neighbours += ant.current->degree;
    ant.Step();
    k = k + 1 == ants.size() ? 0 : k + 1;
    if (ant.atGoal != 1) continue;
    ++arrivals;
    ant.Deposit();
    for (const auto& each : ants) each->Reset();
    k = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["perNeighbour"] =
      benchmark::Counter(neighbours, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["neighboursPerStep"] = neighbours / static_cast<double>(state.iterations());
  state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_ColonyWalkDense);

}  // namespace

BENCHMARK_MAIN();

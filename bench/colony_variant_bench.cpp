#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/clock.h"
#include "platform/random.h"
#include "scenes.h"
#include "search/colony.h"
#include "search/colony_presets.h"
#include "search/shortest_path.h"
#include "search/variant_colony.h"
#include "search/visibility.h"

using namespace antpath;

namespace {

/// The study of the presets: 200 cycles of 15 ants, alpha 3, beta 2, strategy 1.
const ColonySettings kSettings{
    .antCount = 15, .strategy = 1, .alpha = 3, .beta = 2, .useMaxCycles = true, .maxCycles = 200};

constexpr uint64_t kSeeds = 10;

/// The colony loop alone: an iteration is the same ten runs, seeds 1 to 10, each on a freshly
/// prepared scene, its graph by the rule of `visibility`: the system's RunColony, or
/// RunVariantColony with a preset. `best/optimum` is the mean ratio of the best walk to the
/// shortest path over the runs: the rule's preset gives RunColony's to the last digit.
void ColonyOn(benchmark::State& state, Scene (*makeScene)(), const char* preset,
              Visibility visibility = Visibility::kRectangle) {
  const ColonyPreset* variant = preset == nullptr ? nullptr : FindColonyPreset(preset);
  double ratios = 0;
  for (auto _ : state) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      state.PauseTiming();
      Scene scene = makeScene();
      scene.yard->visibility = visibility;
      PrepareGraph(*scene.yard, scene.startX, scene.startY, scene.goalX, scene.goalY,
                   kSettings.beta);
      const RandomSource random = SeededSource(seed);
      const Clock clock = MillisecondOfDay;
      state.ResumeTiming();
      const ColonyRun run = variant == nullptr ? RunColony(*scene.yard, kSettings, random, clock)
                                               : RunVariantColony(*scene.yard, kSettings,
                                                                  variant->variant, random, clock);
      state.PauseTiming();
      ratios += run.outcome.bestLength / *ShortestStartGoalDistance(*scene.yard);
      state.ResumeTiming();
    }
  }
  state.counters["best/optimum"] = ratios / static_cast<double>(state.iterations() * kSeeds);
}

BENCHMARK_CAPTURE(ColonyOn, DenseRunColony, DenseScene, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, DenseRule, DenseScene, "rule")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, DenseShortest, DenseScene, "shortest")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, RowsRunColony, RowScene, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, RowsRule, RowScene, "rule")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, RowsShortest, RowScene, "shortest")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, MazeRunColony, MazeScene, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, MazeRule, MazeScene, "rule")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, MazeShortest, MazeScene, "shortest")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, FarGapRunColony, FarGapScene, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, FarGapRule, FarGapScene, "rule")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, FarGapShortest, FarGapScene, "shortest")->Unit(benchmark::kMillisecond);
// Under the exact rule a node of the far gap sees about three times as many others: the
// preset's local searches and its choices past the leaders cost most there.
BENCHMARK_CAPTURE(ColonyOn, FarGapExactRunColony, FarGapScene, nullptr, Visibility::kExact)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOn, FarGapExactShortest, FarGapScene, "shortest", Visibility::kExact)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/clock.h"
#include "platform/random.h"
#include "scenes.h"
#include "search/colony.h"
#include "search/colony_presets.h"
#include "search/shortest_path.h"
#include "search/variant_colony.h"

using namespace antpath;

namespace {

/// The study of the presets: 200 cycles of 15 ants, alpha 3, beta 2, strategy 1.
const ColonySettings kSettings{
    .antCount = 15, .strategy = 1, .alpha = 3, .beta = 2, .useMaxCycles = true, .maxCycles = 200};

/// The colony loop alone, each run on a freshly prepared dense scene with a seed of its own:
/// the system's RunColony, or RunVariantColony with a preset. `best/optimum` is the mean ratio
/// of the best walk to the shortest path over the runs.
void ColonyOnDenseScene(benchmark::State& state, const char* preset) {
  const ColonyPreset* variant = preset == nullptr ? nullptr : FindColonyPreset(preset);
  uint64_t seed = 0;
  double ratios = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scene scene = DenseScene();
    PrepareGraph(*scene.yard, scene.startX, scene.startY, scene.goalX, scene.goalY, kSettings.beta);
    const RandomSource random = SeededSource(++seed);
    const Clock clock = MillisecondOfDay;
    state.ResumeTiming();
    const ColonyRun run = variant == nullptr ? RunColony(*scene.yard, kSettings, random, clock)
                                             : RunVariantColony(*scene.yard, kSettings,
                                                                variant->variant, random, clock);
    state.PauseTiming();
    ratios += run.outcome.bestLength / *ShortestStartGoalDistance(*scene.yard);
    state.ResumeTiming();
  }
  state.counters["best/optimum"] = ratios / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(ColonyOnDenseScene, RunColony, nullptr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOnDenseScene, rule, "rule")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColonyOnDenseScene, shortest, "shortest")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "render/canvas.h"
#include "scenes.h"
#include "search/antarium.h"
#include "search/shortest_path.h"

using namespace antpath;

namespace {

struct RunResult {
  double seconds;
  uint16_t cycles;
  uint8_t found;
  float bestLength;
  std::optional<double> shortest;
};

// One whole run of the Start action's kind on a fresh copy of the scene: 15 ants, alpha 3,
// beta 2, strategy 1, the cycle limit at `maxCycles`, or the time limit 0 when `walk` is false,
// which stops before the first step and leaves everything of the run but the walking.
RunResult WholeRun(Scene (*makeScene)(), uint16_t maxCycles, bool walk) {
  Canvas image(680, 649);
  tAntarium colony;
  SetUpStartRun(makeScene(), image, colony);
  colony.useMaxCycles = 1;
  colony.maxCycles = maxCycles;
  colony.useTimeLimit = walk ? 0 : 1;
  colony.timeLimitMs = 0;
  const auto started = std::chrono::steady_clock::now();
  colony.Run();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  return {took.count(), colony.cycle, colony.found, colony.bestLength,
          ShortestStartGoalDistance(*colony.yard)};
}

// Cycles per second of whole runs, and the share of the run's time spent outside the walking:
// graph, beta, both drawings and the report, measured by a run that stops before its first step.
void RunOn(benchmark::State& state, Scene (*makeScene)()) {
  const auto maxCycles = static_cast<uint16_t>(state.range(0));
  double runSeconds = 0, outsideSeconds = 0, cycles = 0;
  RunResult last{};
  for (auto _ : state) {
    last = WholeRun(makeScene, maxCycles, true);
    runSeconds += last.seconds;
    cycles += last.cycles;
    state.PauseTiming();
    outsideSeconds += WholeRun(makeScene, maxCycles, false).seconds;
    state.ResumeTiming();
  }
  state.counters["cycles/s"] = cycles / runSeconds;
  state.counters["outsideSteps"] = outsideSeconds / runSeconds;
  state.counters["found"] = last.found;
  state.counters["bestLength"] = last.bestLength;
  state.counters["shortest"] = last.shortest.value_or(0);
}

void BM_RunDense(benchmark::State& state) {
  RunOn(state, DenseScene);
}
BENCHMARK(BM_RunDense)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_RunSmall(benchmark::State& state) {
  RunOn(state, SmallScene);
}
BENCHMARK(BM_RunSmall)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

// Drawing needs a GUI application; the records of the runs go to a folder removed at the end.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  return RunBenchmarksWithRecordsAside(argc, argv);
}

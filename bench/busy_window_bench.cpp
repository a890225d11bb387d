#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/random.h"
#include "render/canvas.h"
#include "scenes.h"
#include "search/antarium.h"
#include "ui/busy_window.h"

using namespace antpath;

namespace {

// Whole runs as the Start action makes them, 15 ants for 200 cycles, with the same draws each
// time, with the window busy (range 1) or without it (range 0): cycles per second of the run.
void RunWhileBusy(benchmark::State& state, Scene (*makeScene)()) {
  const bool busy = state.range(0) == 1;
  double runSeconds = 0, cycles = 0;
  for (auto _ : state) {
    Canvas image(680, 649);
    tAntarium colony;
    SetUpStartRun(makeScene(), image, colony);
    colony.useMaxCycles = 1;
    colony.maxCycles = 200;
    SetRandomSource(SeededSource(7));
    const auto started = std::chrono::steady_clock::now();
    {
      std::optional<BusyWindow> window;
      if (busy) window.emplace();
      colony.Run();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    SetRandomSource({});
    runSeconds += took.count();
    cycles += colony.cycle;
  }
  state.counters["cycles/s"] = cycles / runSeconds;
}

void BM_BusyRunDense(benchmark::State& state) {
  RunWhileBusy(state, DenseScene);
}
BENCHMARK(BM_BusyRunDense)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BusyRunSmall(benchmark::State& state) {
  RunWhileBusy(state, SmallScene);
}
BENCHMARK(BM_BusyRunSmall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The busy window needs a widget application.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  return RunBenchmarksWithRecordsAside(argc, argv);
}

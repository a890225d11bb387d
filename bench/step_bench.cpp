#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSize>
#include <cstdlib>
#include <memory>

#include "scenes.h"
#include "search/yard.h"
#include "study/step_frame.h"
#include "study/study_run.h"
#include "study/watched_run.h"

using namespace antpath;

namespace {

// The step mode's frames on the dense scene (1022 nodes, 15 ants), the system's own colony at
// cycle 20: each frame replays the cycle's steps up to the one shown and draws the ant on its
// way, so the frames late in the cycle cost the most. Items per second are the frames per
// second the step mode can draw at the lab's view size.
void StepFrame(benchmark::State& state) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::unique_ptr<tYard> model = DenseScene().yard;
  const PreparedStudy study(*model, {DenseInputs(200)});
  WatchedRun run(study, 0, nullptr, 1);
  for (int i = 0; i < 19; ++i) run.Step();
  run.KeepSteps();
  run.Step();
  StepFrames frames(run, size, ",");
  const size_t count = run.Steps()->Steps().size();
  size_t done = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frames.Draw(done, 0.5));
    done = done + 1 == count ? 0 : done + 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["steps"] = static_cast<double>(count);
}

BENCHMARK(StepFrame)->Args({900, 700})->Args({1600, 1000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  return RunBenchmarksWithRecordsAside(argc, argv);
}

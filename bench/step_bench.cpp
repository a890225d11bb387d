#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSize>
#include <cstdlib>
#include <memory>
#include <vector>

#include "scenes.h"
#include "search/colony_presets.h"
#include "search/yard.h"
#include "study/run/colony_option.h"
#include "study/pictures/step_frame.h"
#include "study/run/study_run.h"
#include "study/pictures/watch_frame.h"
#include "study/run/watched_run.h"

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

// Two colonies side by side on the dense scene, the rule's and the shortest preset, the same
// seed: a tick makes a cycle of each and draws both frames, each at the size given (a view's
// frame is at least kMinFrameWidth wide). Items per second are the ticks the row can show. A run
// that is over starts again from cycle 0.
void SideBySideTick(benchmark::State& state) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::unique_ptr<tYard> model = DenseScene().yard;
  const PreparedStudy study(*model, {DenseInputs(200)});
  const std::vector<StudyColony> colonies = {{"rule", FindColonyPreset("rule")->variant},
                                             {"shortest", FindColonyPreset("shortest")->variant}};
  std::vector<std::unique_ptr<WatchedRun>> runs;
  std::vector<std::unique_ptr<WatchFrames>> frames;
  for (const StudyColony& colony : colonies) {
    runs.push_back(std::make_unique<WatchedRun>(study, 0, &colony, 1));
    for (int i = 0; i < 20; ++i) runs.back()->Step();
    frames.push_back(std::make_unique<WatchFrames>(*runs.back(), size, ","));
  }
  for (auto _ : state) {
    for (size_t v = 0; v < runs.size(); ++v) {
      if (!runs[v]->Step()) {
        runs[v] = std::make_unique<WatchedRun>(study, 0, &colonies[v], 1);
        frames[v] = std::make_unique<WatchFrames>(*runs[v], size, ",");
      }
      benchmark::DoNotOptimize(frames[v]->Draw());
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(SideBySideTick)->Args({850, 800})->Args({1000, 900})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  return RunBenchmarksWithRecordsAside(argc, argv);
}

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSize>
#include <cstdlib>
#include <memory>
#include <optional>

#include "inputs/input_field.h"
#include "inputs/search_inputs.h"
#include "scenes.h"
#include "search/colony_presets.h"
#include "search/visibility.h"
#include "search/yard.h"
#include "study/run/colony_option.h"
#include "study/run/study_run.h"
#include "study/pictures/watch_frame.h"
#include "study/run/watched_run.h"

using namespace antpath;

namespace {

// Watching a run on the dense scene (1022 nodes, about 15 000 directed edges, 15 ants), one
// cycle per frame at the lab's view size: the cycle alone, the frame alone, and both, whose
// items per second are the frames per second the view can reach. A run that is over starts
// again from the next seed. The large map is the 512 x 512 one of 10 000 random boxes under the
// exact rule, whose graph is the tangent one, walked by the system's own colony.

/// The 512 x 512 map of 10 000 boxes, start (0, 0), goal (512, 512).
struct LargeMap {};

SearchInputs LargeInputs() {
  SearchInputs inputs = DenseInputs(200);
  inputs.goalX = inputs.goalY = InputField("512");
  return inputs;
}

/// The system's own colony, or a preset's.
class Watching {
 public:
  Watching(const char* preset, QSize size)
      : model(DenseScene().yard), study(*model, {DenseInputs(200)}) {
    if (preset != nullptr) colony = StudyColony{preset, FindColonyPreset(preset)->variant};
    Start();
    frames.emplace(*run, size, ",");
  }
  Watching(LargeMap, QSize size)
      : model(LargeRandomBoxScene(1, 10000).yard),
        study(*model, {LargeInputs()}, Visibility::kExact) {
    Start();
    frames.emplace(*run, size, ",");
  }

  void Step() {
    if (run->Step()) return;
    Start();
    frames.reset();
  }
  const tYard& Graph() const { return study.Graph(); }
  void Draw(QSize size) {
    if (!frames) frames.emplace(*run, size, ",");
    benchmark::DoNotOptimize(frames->Draw());
  }

 private:
  void Start() {
    frames.reset();
    run = std::make_unique<WatchedRun>(study, 0, colony ? &*colony : nullptr, ++seed);
  }

  std::unique_ptr<tYard> model;
  PreparedStudy study;
  std::optional<StudyColony> colony;
  uint64_t seed = 0;
  std::unique_ptr<WatchedRun> run;
  std::optional<WatchFrames> frames;
};

enum class Part { kCycle, kFrame, kBoth };

/// `scene` a preset's name (nullptr: the system's own colony) or LargeMap.
template <typename SceneChoice>
void Watch(benchmark::State& state, SceneChoice scene, Part part) {
  const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Watching watching(scene, size);
  for (int i = 0; i < 20; ++i) watching.Step();  // pheromone of a run under way
  for (auto _ : state) {
    if (part != Part::kFrame) watching.Step();
    if (part != Part::kCycle) watching.Draw(size);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["nodes"] = watching.Graph().nodeCount;
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({900, 700})->Args({1600, 1000})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Watch, OwnCycle, nullptr, Part::kCycle)->Apply(Sizes);
BENCHMARK_CAPTURE(Watch, OwnFrame, nullptr, Part::kFrame)->Apply(Sizes);
BENCHMARK_CAPTURE(Watch, OwnCycleAndFrame, nullptr, Part::kBoth)->Apply(Sizes);
BENCHMARK_CAPTURE(Watch, ShortestCycle, "shortest", Part::kCycle)->Apply(Sizes);
BENCHMARK_CAPTURE(Watch, ShortestFrame, "shortest", Part::kFrame)->Apply(Sizes);
BENCHMARK_CAPTURE(Watch, ShortestCycleAndFrame, "shortest", Part::kBoth)->Apply(Sizes);

BENCHMARK_CAPTURE(Watch, LargeCycle, LargeMap{}, Part::kCycle)->Apply(Sizes);
BENCHMARK_CAPTURE(Watch, LargeFrame, LargeMap{}, Part::kFrame)->Apply(Sizes);
BENCHMARK_CAPTURE(Watch, LargeCycleAndFrame, LargeMap{}, Part::kBoth)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  return RunBenchmarksWithRecordsAside(argc, argv);
}

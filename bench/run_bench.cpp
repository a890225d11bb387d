#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "files/jpeg.h"
#include "files/model_store.h"
#include "files/run_report.h"
#include "inputs/input_field.h"
#include "inputs/search_inputs.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "render/scene.h"
#include "render/scene_backdrop.h"
#include "scenes.h"
#include "search/antarium.h"
#include "search/colony.h"
#include "search/shortest_path.h"
#include "study/run/study_run.h"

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

// ---------------------------------------------------------------------------------------------
// A run as a study makes it: the model read and the graph built once per study, each run on a
// fresh copy in its worker's buffers, its picture painted over a backdrop drawn once.

void BM_StudyRunDense(benchmark::State& state) {
  const std::unique_ptr<tYard> model = DenseScene().yard;
  const PreparedStudy study(*model, {DenseInputs(static_cast<uint16_t>(state.range(0)))});
  RunBuffers buffers;
  study.Run(0, {.run = 1, .seed = 1}, buffers);  // the worker's buffers are made by its first run
  uint64_t seed = 1;
  for (auto _ : state) study.Run(0, {.run = 1, .seed = ++seed}, buffers);
}
BENCHMARK(BM_StudyRunDense)->Arg(200)->Unit(benchmark::kMillisecond);

/// Milliseconds since `started`, added to `total`.
void AddMs(double& total, std::chrono::steady_clock::time_point started) {
  total +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// The parts of a study's run of 200 cycles on the dense scene, timed one by one, in ms: once
// per study the model read from its file, the graph built with beta applied and the backdrop of
// the runs that find a path drawn (on a thread of its own beside the first runs); per run the
// copy of the graph, the walking, the picture, the JPEG and the rest of the record.
void BM_StudyRunPartsDense(benchmark::State& state) {
  const std::filesystem::path file = SaveDenseScene(ProgramFolder());
  double parse = 0, graph = 0, backdrop = 0, copy = 0, walk = 0, picture = 0, jpeg = 0, record = 0;
  tYard run(0, 0);
  Canvas image(kImageWidth, kImageHeight);
  uint64_t seed = 0;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    std::unique_ptr<tYard> model = LoadModelFile(file);
    AddMs(parse, started);
    model->robotMargin = 0.5f;
    started = std::chrono::steady_clock::now();
    const PreparedGraph prepared(std::move(model), 0, 0, 100, 100, 2);
    AddMs(graph, started);
    started = std::chrono::steady_clock::now();
    const SceneBackdrop pathFound(prepared.Yard(), 0, 0, 100, 100, true);
    AddMs(backdrop, started);
    const ColonySettings settings{.antCount = 15,
                                  .strategy = 1,
                                  .alpha = 3,
                                  .beta = 2,
                                  .useMaxCycles = true,
                                  .maxCycles = 200};
    started = std::chrono::steady_clock::now();
    prepared.CopyForRun(run);
    AddMs(copy, started);
    started = std::chrono::steady_clock::now();
    const ColonyRun colony =
        RunColony(run, prepared, settings, SeededSource(++seed), MillisecondOfDay);
    AddMs(walk, started);
    started = std::chrono::steady_clock::now();
    pathFound.PaintRun(image, colony.outcome.bestPath);
    AddMs(picture, started);
    started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(EncodeJpeg(image.Picture()));
    AddMs(jpeg, started);
    started = std::chrono::steady_clock::now();
    WriteRunRecord({run, settings, 0.5f, colony.outcome, image.Picture()});
    AddMs(record, started);
  }
  const double n = static_cast<double>(state.iterations());
  for (const auto& [name, ms] :
       {std::pair("parse_ms", parse), std::pair("graph_ms", graph),
        std::pair("backdrops_ms", backdrop), std::pair("copy_ms", copy), std::pair("walk_ms", walk),
        std::pair("picture_ms", picture), std::pair("jpeg_ms", jpeg),
        std::pair("recordLessJpeg_ms", record - jpeg)})
    state.counters[name] = ms / n;
  state.counters["perRun_ms"] = (copy + walk + picture + record) / n;
}
BENCHMARK(BM_StudyRunPartsDense)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Drawing needs a GUI application; the records of the runs go to a folder removed at the end.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  return RunBenchmarksWithRecordsAside(argc, argv);
}

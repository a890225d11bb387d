#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "scenes.h"
#include "search/antarium.h"

using namespace antpath;

namespace {

namespace fs = std::filesystem;

/// The dense scene saved in the model store's format: model/model1.txt under `folder`.
fs::path SaveDenseScene(const fs::path& folder) {
  SetProgramFolder(folder);
  DialogHandler silent;  // the save confirms itself in a box
  silent.message = [](const std::string&) {};
  SetDialogHandler(silent);
  tAntarium colony;
  colony.yard = DenseScene().yard;
  colony.SaveModel();
  SetDialogHandler({});
  return folder / "model" / "model1.txt";
}

// A whole study of the kind a user runs: 100 seeded runs of 100 cycles on the dense scene with
// the window's colony settings and its record of every run, on `jobs` workers.
void BM_BatchDense(benchmark::State& state) {
  QTemporaryDir folder;
  const fs::path base = folder.path().toStdString();
  const fs::path model = SaveDenseScene(base);
  const std::string jobs = std::to_string(state.range(0));
  const BatchConsole quiet{.out = [](std::string_view) {}, .err = [](std::string_view) {}};
  int study = 0;
  for (auto _ : state) {
    const fs::path out = base / ("study" + std::to_string(++study));
    const int status =
        RunBatch({model.string(), "--start", "0,0", "--goal", "100,100", "--robot", "0.5",
                  "--cycles", "100", "--runs", "100", "--seed", "1", "--jobs", jobs, "--out",
                  out.string(), "--csv", (base / "study.csv").string()},
                 quiet);
    if (status != kBatchDone) state.SkipWithError("the study failed");
  }
  state.counters["runs/s"] =
      benchmark::Counter(100.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void JobCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1);
  benchmark->Arg(std::max(1u, std::thread::hardware_concurrency()));
}
BENCHMARK(BM_BatchDense)
    ->Apply(JobCounts)
    ->ArgName("jobs")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgumentCount = 1;
  QGuiApplication application(qtArgumentCount, argv);
  SetUserLocale({".", ",", "d.M.yyyy"});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

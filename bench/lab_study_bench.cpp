#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/locale.h"
#include "scenes.h"
#include "study/background_study.h"
#include "study/study.h"

using namespace antpath;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The lab's study in the background against antpath-batch's engine (RunStudy) for the same
// study on the dense scene: the window's colony settings, seeded runs of `cycles` cycles with
// their records, on every core. The lab keeps a copy of every result as it is reported, as its
// table and plot do.

/// The study of `runs` runs of `cycles` cycles on the dense scene's model file, its records in
/// `out`.
StudyOptions DenseStudy(const fs::path& model, const fs::path& out, uint32_t runs,
                        const std::string& cycles) {
  StudyOptions options;
  options.modelFile = model;
  options.startX = options.startY = "0";
  options.goalX = options.goalY = "100";
  options.robot = "0.5";
  options.cycles = cycles;
  options.runs = runs;
  options.seed = 1;
  options.jobs = std::thread::hardware_concurrency();
  options.out = out;
  return options;
}

double SecondsSince(Clock::time_point started) {
  return std::chrono::duration<double>(Clock::now() - started).count();
}

double BatchStudy(const StudyOptions& options) {
  const auto started = Clock::now();
  std::optional<CheckedStudy> checked = CheckStudy(options);
  if (!checked || !RunStudy(options, std::move(*checked), {[](auto) {}, [](auto) {}})) std::abort();
  return SecondsSince(started);
}

/// A copy of every reported result, kept as the lab keeps them.
struct KeptResults {
  std::mutex access;
  std::vector<RunResult> results;
  BackgroundStudy::RunFinished Keeper() {
    return [this](size_t, const RunResult& result, const StudyProgress&) {
      const std::lock_guard<std::mutex> lock(access);
      results.push_back(result);
    };
  }
};

double LabStudy(const StudyOptions& options) {
  const auto started = Clock::now();
  KeptResults kept;
  std::optional<CheckedStudy> checked = CheckStudy(options);
  if (!checked) std::abort();
  BackgroundStudy study(options, std::move(*checked), kept.Keeper());
  if (!study.Wait().empty()) std::abort();
  return SecondsSince(started);
}

// 60 runs of 100 cycles, the batch's study and the lab's one after the other in every round so
// that both meet the machine alike; lab/batch is the lab's throughput as a share of the batch's.
void BM_StudyThroughput(benchmark::State& state) {
  QTemporaryDir folder;
  const fs::path base = folder.path().toStdString();
  const fs::path model = SaveDenseScene(base);
  constexpr uint32_t kRuns = 60;
  double batch = 0, lab = 0;
  int round = 0;
  for (auto _ : state) {
    const fs::path out = base / std::to_string(++round);
    batch += BatchStudy(DenseStudy(model, out / "batch", kRuns, "100"));
    lab += LabStudy(DenseStudy(model, out / "lab", kRuns, "100"));
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
  }
  const double studies = static_cast<double>(state.iterations());
  state.counters["batch runs/s"] = kRuns * studies / batch;
  state.counters["lab runs/s"] = kRuns * studies / lab;
  state.counters["lab/batch"] = batch / lab;
}
BENCHMARK(BM_StudyThroughput)->Iterations(5)->Unit(benchmark::kSecond);

// Cancel pressed while every worker walks a run of 3000 cycles (about 0.6 s each): the time until
// the study has ended, every finished run kept.
void BM_CancelLatency(benchmark::State& state) {
  QTemporaryDir folder;
  const fs::path base = folder.path().toStdString();
  const fs::path model = SaveDenseScene(base);
  double worst = 0, total = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const StudyOptions options = DenseStudy(model, base / std::to_string(++round), 200, "3000");
    std::optional<CheckedStudy> checked = CheckStudy(options);
    BackgroundStudy study(options, std::move(*checked), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    state.ResumeTiming();
    const auto pressed = Clock::now();
    study.Cancel();
    study.Wait();
    const double ms = SecondsSince(pressed) * 1000;
    worst = std::max(worst, ms);
    total += ms;
  }
  state.counters["mean ms"] = total / static_cast<double>(state.iterations());
  state.counters["worst ms"] = worst;
}
BENCHMARK(BM_CancelLatency)->Iterations(10)->Unit(benchmark::kMillisecond);

/// The process's largest resident set so far, in MiB.
double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// A study of 1000 runs of 200 cycles in the lab, every result kept by the study and by the lab:
// the process's peak resident memory (run this benchmark alone for the study's own figure).
void BM_LabStudyMemory(benchmark::State& state) {
  QTemporaryDir folder;
  const fs::path base = folder.path().toStdString();
  const fs::path model = SaveDenseScene(base);
  const double before = PeakMiB();
  for (auto _ : state) {
    KeptResults kept;
    std::optional<CheckedStudy> checked = CheckStudy(DenseStudy(model, base / "out", 1000, "200"));
    BackgroundStudy study(DenseStudy(model, base / "out", 1000, "200"), std::move(*checked),
                          kept.Keeper());
    study.Wait();
    state.counters["results"] = static_cast<double>(kept.results.size());
  }
  state.counters["peak MiB"] = PeakMiB();
  state.counters["peak MiB before"] = before;
}
BENCHMARK(BM_LabStudyMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication application(argc, argv);
  SetUserLocale({".", ",", "d.M.yyyy"});
  return RunBenchmarksWithRecordsAside(argc, argv);
}

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "batch/batch.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "scenes.h"
#include "search/antarium.h"
#include "study/run/worker_pool.h"

using namespace antpath;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 60;

constexpr int kRounds = 5;

/// Seconds of each thread count, round by round, for the table at the end: of the studies, the
/// spin loops and the busy loops.
std::map<unsigned, std::vector<double>> studySeconds, spinSeconds, busySeconds;

/// The share of each run in the last study on one worker: its walking time (the CSV's cas_ms)
/// plus an equal part of the rest of the study.
std::vector<double> runShares;

std::vector<double> RunShares(const fs::path& csv, double studySeconds) {
  std::ifstream rows(csv);
  std::string line;
  std::getline(rows, line);
  const size_t timeColumn = [&] {
    size_t column = 0;
    for (size_t at = 0; line.substr(at, 6) != "cas_ms"; at = line.find(',', at) + 1) ++column;
    return column;
  }();
  std::vector<double> walking;
  while (std::getline(rows, line)) {
    std::istringstream fields(line);
    std::string field;
    for (size_t column = 0; column <= timeColumn; ++column) std::getline(fields, field, ',');
    walking.push_back(std::stod(field) / 1000);
  }
  double walked = 0;
  for (const double seconds : walking) walked += seconds;
  const double rest = std::max(0.0, studySeconds - walked) / static_cast<double>(walking.size());
  std::vector<double> shares;
  for (const double seconds : walking) shares.push_back((seconds + rest) / studySeconds);
  return shares;
}

// A whole study of the kind a user runs: 60 seeded runs of 100 cycles on the dense scene with the
// window's colony settings and its record of every run, on `jobs` workers.
void BM_Study(benchmark::State& state) {
  QTemporaryDir folder;
  const fs::path base = folder.path().toStdString();
  const fs::path model = SaveDenseScene(base);
  const fs::path csv = base / "study.csv";
  const std::string jobs = std::to_string(state.range(0));
  const StudyConsole quiet{.out = [](std::string_view) {}, .err = [](std::string_view) {}};
  int study = 0;
  for (auto _ : state) {
    const fs::path out = base / ("study" + std::to_string(++study));
    const auto started = std::chrono::steady_clock::now();
    const int status =
        RunBatch({model.string(), "--start", "0,0", "--goal", "100,100", "--robot", "0.5",
                  "--cycles", "100", "--runs", std::to_string(kRuns), "--seed", "1", "--jobs", jobs,
                  "--out", out.string(), "--csv", csv.string()},
                 quiet);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (status != kBatchDone) state.SkipWithError("the study failed");
    state.PauseTiming();
    if (state.range(0) == 1) runShares = RunShares(csv, took.count());
    fs::remove_all(out);
    state.ResumeTiming();
  }
  state.counters["runs/s"] =
      benchmark::Counter(kRuns * state.iterations(), benchmark::Counter::kIsRate);
}

/// The two loops of pure arithmetic a study is compared with. The spin is one chain of
/// multiplications, each waiting for the one before: it uses a sliver of a core, so two of them
/// on the two hardware threads of one physical core, or on a core the host shares, hardly slow
/// each other. The busy loop keeps eight independent chains of shifts and additions going and
/// the core's arithmetic units full, as much of a study's work does; sharing a core slows it.
enum class Loop { kSpin, kBusy };

/// `steps` steps of the loop.
void Spin(Loop loop, uint64_t steps, uint64_t seed) {
  if (loop == Loop::kSpin) {
    uint64_t x = seed;
    for (uint64_t i = 0; i < steps; ++i) x = x * 6364136223846793005u + 1442695040888963407u;
    benchmark::DoNotOptimize(x);
    return;
  }
  uint64_t x[8] = {seed, 2, 3, 4, 5, 6, 7, 8};
  for (uint64_t i = 0; i < steps / 8; ++i)
    for (uint64_t k = 0; k < 8; ++k) x[k] = (x[k] ^ (x[k] >> 7)) + (x[k] << 3) + k;
  benchmark::DoNotOptimize(x);
}

/// Steps of the loop per second on one core.
double StepRate(Loop loop) {
  constexpr uint64_t kSteps = 100'000'000;
  const auto started = std::chrono::steady_clock::now();
  Spin(loop, kSteps, 1);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  return kSteps / took.count();
}

// The ceiling of the machine for the same work: one task of pure arithmetic per run, as long on
// one core as that run took in the last study on one worker, handed out by the same worker
// pool to as many threads. A study's runs differ in length, so its last runs leave workers
// idle; the loop's tasks do the same, and the ratio of the speedups shows what the study loses
// beyond that: to locks, memory, what it does on one thread, and cores it shares.
void SpinTasks(benchmark::State& state, Loop loop) {
  const auto threads = static_cast<unsigned>(state.range(0));
  static const double spinRate = StepRate(Loop::kSpin), busyRate = StepRate(Loop::kBusy);
  const double stepsPerSecond = loop == Loop::kSpin ? spinRate : busyRate;
  std::vector<uint64_t> steps;
  for (const double share : runShares)
    steps.push_back(static_cast<uint64_t>(share * studySeconds[1].back() * stepsPerSecond));
  if (steps.empty()) state.SkipWithError("no study on one worker ran before");
  for (auto _ : state) {
    RunOnWorkers(
        steps.size(), threads,
        [&steps, loop](size_t index, size_t) { Spin(loop, steps[index], index + 1); },
        [](size_t) {});
  }
}

void BM_Spin(benchmark::State& state) {
  SpinTasks(state, Loop::kSpin);
}

void BM_Busy(benchmark::State& state) {
  SpinTasks(state, Loop::kBusy);
}

/// 1, 2, 4, 8 and every core, each measured for the study and then for the loops.
std::vector<unsigned> ThreadCounts() {
  std::vector<unsigned> counts = {1, 2, 4, 8};
  const unsigned all = std::max(1u, std::thread::hardware_concurrency());
  std::erase_if(counts, [all](unsigned count) { return count >= all; });
  counts.push_back(all);
  return counts;
}

/// Keeps the seconds of every study and loop, and prints the table of speedups against one
/// thread and their ratios once all have run.
class SpeedupReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const std::string& name = run.run_name.function_name;
      const std::string& argument = run.run_name.args;  // "jobs:8" or "threads:8"
      const auto threads =
          static_cast<unsigned>(std::stoul(argument.substr(argument.find(':') + 1)));
      const double seconds =
          run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
      SecondsOf(name)[threads].push_back(seconds);
    }
  }

  /// The speedups of the fastest round of each thread count against the fastest on one
  /// thread: other load on the machine only ever slows a round down. Beside them the study's
  /// share of the spin's speedup round by round, each against that round's one thread, which
  /// shows how much the load changed while the rounds ran.
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (studySeconds[1].empty() || spinSeconds[1].empty() || busySeconds[1].empty()) return;
    std::printf("\n%7s %14s %13s %13s %14s %14s %22s %7s\n", "threads", "study speedup",
                "spin speedup", "busy speedup", "share of spin", "share of busy",
                "share of spin, rounds", "median");
    for (const auto& [threads, seconds] : studySeconds) {
      if (spinSeconds[threads].empty() || busySeconds[threads].empty()) continue;
      const double study = Fastest(studySeconds[1]) / Fastest(seconds);
      const double spin = Fastest(spinSeconds[1]) / Fastest(spinSeconds[threads]);
      const double busy = Fastest(busySeconds[1]) / Fastest(busySeconds[threads]);
      std::vector<double> rounds;
      std::string shares;
      for (size_t r = 0; r < seconds.size() && r < spinSeconds[threads].size(); ++r) {
        rounds.push_back((studySeconds[1][r] / seconds[r]) /
                         (spinSeconds[1][r] / spinSeconds[threads][r]));
        shares += " " + Fixed(rounds.back());
      }
      std::printf("%7u %13.2fx %12.2fx %12.2fx %14.2f %14.2f %22s %7.2f\n", threads, study, spin,
                  busy, study / spin, study / busy, shares.c_str(), Median(rounds));
    }
  }

 private:
  static double Fastest(const std::vector<double>& seconds) {
    return *std::min_element(seconds.begin(), seconds.end());
  }

  /// The middle value, of an even count the lower of the two in the middle.
  static double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
  }

  static std::map<unsigned, std::vector<double>>& SecondsOf(const std::string& name) {
    if (name.starts_with("BM_Study")) return studySeconds;
    return name.starts_with("BM_Spin") ? spinSeconds : busySeconds;
  }

  static std::string Fixed(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgumentCount = 1;
  QGuiApplication application(qtArgumentCount, argv);
  SetUserLocale({".", ",", "d.M.yyyy"});
  // Round after round, each thread count measured for the study and then for the loops, so that
  // a change of the machine's load shows as a spread between rounds.
  for (int round = 0; round < kRounds; ++round) {
    for (const unsigned threads : ThreadCounts()) {
      for (const auto& [name, measure, argument] :
           {std::tuple("BM_Study", &BM_Study, "jobs"), std::tuple("BM_Spin", &BM_Spin, "threads"),
            std::tuple("BM_Busy", &BM_Busy, "threads")})
        benchmark::RegisterBenchmark(name, measure)
            ->Arg(threads)
            ->ArgName(argument)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SpeedupReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

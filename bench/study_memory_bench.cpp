// The peak memory of whole studies against their number of runs: antpath-batch started as a
// process of its own on a small scene, 1 cycle a run, with every output (CSV, trace, plot and
// pheromone map), its peak resident set read by wait4 when it ends. The records of the runs are
// removed while the study runs, so that a million of them (about 43 KB each) need no disk.
//
//   study_memory_bench                  10 000 and 100 000 runs
//   study_memory_bench --runs=1000000   the runs given
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "bench_arguments.h"
#include "bench_runner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// 20 x 20 with one obstacle in the middle: 6 nodes, every run arrives in its one cycle.
constexpr std::string_view kModel =
    "[Info]\r\ndatum=1.1.2027\r\nrozmer [x]=20\r\nrozmer [y]=20\r\ncelkem vrcholu=0\r\n"
    "[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=8\r\nY_1:=8\r\nX_2:=12\r\nY_2:=12\r\n";

/// Removes the finished records (not the hidden files of records being written, nor res.txt)
/// every half second until stopped.
class RecordSweeper {
 public:
  explicit RecordSweeper(fs::path folder)
      : folder(std::move(folder)), thread([this] { Sweep(); }) {}
  ~RecordSweeper() {
    stop = true;
    thread.join();
  }

 private:
  void Sweep() {
    while (!stop) {
      std::error_code error;
      for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
           entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.front() != '.' && name != "res.txt") fs::remove(entry->path(), error);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }

  fs::path folder;
  std::atomic<bool> stop = false;
  std::thread thread;
};

struct Study {
  int status;
  long peakKiB;
};

Study RunStudy(const fs::path& folder, uint32_t runs) {
  const fs::path model = folder / "model.txt";
  std::ofstream(model, std::ios::binary) << kModel;
  const std::vector<std::string> args = {ANTPATH_BATCH,     model.string(),
                                         "--start",         "0,0",
                                         "--goal",          "20,20",
                                         "--cycles",        "1",
                                         "--runs",          std::to_string(runs),
                                         "--seed",          "1",
                                         "--csv",           (folder / "study.csv").string(),
                                         "--trace",         (folder / "trace.csv").string(),
                                         "--plot",          (folder / "plot.png").string(),
                                         "--pheromone-map", (folder / "map.png").string(),
                                         "--out",           (folder / "out").string()};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  fs::create_directories(folder / "out" / "Reseni");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  Study study{-1, 0};
  {
    const RecordSweeper sweeper(folder / "out" / "Reseni");
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) return study;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    study = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
  }
  posix_spawn_file_actions_destroy(&actions);
  return study;
}

void BM_StudyPeakMemory(benchmark::State& state) {
  const auto runs = static_cast<uint32_t>(state.range(0));
  const fs::path folder =
      fs::temp_directory_path() / ("antpath-memory-" + std::to_string(getpid()));
  Study study{};
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    study = RunStudy(folder, runs);
    if (study.status != 0) state.SkipWithError("antpath-batch failed");
  }
  state.counters["peak_MiB"] = static_cast<double>(study.peakKiB) / 1024;
  std::error_code ignored;
  state.counters["csv_MiB"] =
      static_cast<double>(fs::file_size(folder / "study.csv", ignored)) / (1 << 20);
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  for (const int64_t runs : antpath::TakeValues(argc, argv, "runs", {10'000, 100'000}))
    benchmark::RegisterBenchmark("BM_StudyPeakMemory", BM_StudyPeakMemory)
        ->Arg(runs)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  return antpath::RunBenchmarks(argc, argv);
}

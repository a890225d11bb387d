// How long an event of antpath-lab's window waits to be handled while a study runs on every
// core and while a run is watched at full speed, measured by a timer probe on the event loop;
// the frames per second of the watching; how soon a cancel returns. The dense scene, docs/
// dense_model.txt, start (0, 0), goal (100, 100), the lab's default colony settings; and how
// often the scene is painted while a drag edits it during the watching.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lab/curve_plot.h"
#include "lab/scene_check.h"
#include "lab/scene_widget.h"
#include "lab/study_panel.h"
#include "lab/study_so_far.h"
#include "lab/watch_panel.h"
#include "lab_main.h"
#include "study/run/study_run.h"
#include "study/study.h"

namespace antpath {
namespace {

StudyOptions DenseStudy(uint32_t runs, int cycles = 100) {
  StudyOptions options;
  options.modelFile = ANTPATH_DENSE_MODEL;
  options.startX = options.startY = "0";
  options.goalX = options.goalY = "100";
  options.cycles = std::to_string(cycles);
  options.runs = runs;
  options.seed = 1;
  options.jobs = std::max(1u, std::thread::hardware_concurrency());
  options.colonies = {ParseColony("rule"), ParseColony("shortest")};
  return options;
}

/// A timer due every kProbeMs: each time it fires, how much later than due.
class LatencyProbe {
 public:
  static constexpr int kProbeMs = 5;

  LatencyProbe() {
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(kProbeMs);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      const double now = clock.nsecsElapsed() / 1e6;
      waits.push_back(std::max(0.0, now - last - kProbeMs));
      last = now;
    });
    clock.start();
    timer.start();
  }

  void Report(benchmark::State& state) {
    std::sort(waits.begin(), waits.end());
    state.counters["max_wait_ms"] = waits.empty() ? 0 : waits.back();
    state.counters["p99_wait_ms"] = waits.empty() ? 0 : waits[waits.size() * 99 / 100];
    state.counters["probes"] = static_cast<double>(waits.size());
  }

 private:
  QTimer timer;
  QElapsedTimer clock;
  double last = 0;
  std::vector<double> waits;
};

/// Lets the widgets shown paint themselves once, with the fonts they load, as a window shown
/// before its first study has.
void PaintShownWidgets() {
  QElapsedTimer painting;
  painting.start();
  while (painting.elapsed() < 300) QApplication::processEvents();
}

/// Runs the event loop until `over` holds, checking every 20 ms.
template <typename Over>
void LoopUntil(Over over) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (over()) loop.quit();
  });
  check.start(20);
  loop.exec();
}

struct DenseLab {
  explicit DenseLab(uint32_t runs, int cycles = 100)
      : options(DenseStudy(runs, cycles)),
        scene(std::make_shared<SceneCheck>(CheckScene(options))),
        prepared(std::make_shared<PreparedStudy>(*scene->model, scene->inputs)) {}
  StudyOptions options;
  std::shared_ptr<SceneCheck> scene;
  std::shared_ptr<PreparedStudy> prepared;
};

void BM_StudyOnEveryCore(benchmark::State& state) {
  DenseLab lab(static_cast<uint32_t>(state.range(0)));
  StudyPanel panel;
  panel.resize(1100, 800);
  panel.show();
  PaintShownWidgets();
  for (auto _ : state) {
    panel.SetStudy(lab.scene, lab.options);
    LatencyProbe probe;
    panel.Start();
    LoopUntil([&panel] { return !panel.Running(); });
    probe.Report(state);
    panel.Refresh();
    state.counters["runs"] = static_cast<double>(panel.SoFar()->FinishedCount());
  }
  state.counters["jobs"] = lab.options.jobs;
}
BENCHMARK(BM_StudyOnEveryCore)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WatchAtFullSpeed(benchmark::State& state) {
  DenseLab lab(1);
  SceneWidget scene;
  CurvePlot curve;
  WatchPanel panel(&scene, &curve);
  scene.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  scene.show();
  curve.show();
  PaintShownWidgets();
  panel.SetStudy(lab.prepared, lab.options.colonies, lab.options.strategies, 100);
  for (auto _ : state) {
    panel.Open(static_cast<size_t>(0), 0, 1);
    panel.SetSpeed(0);
    LatencyProbe probe;
    QElapsedTimer watched;
    watched.start();
    panel.Play();
    LoopUntil([&panel] { return !panel.Playing(); });
    const double seconds = watched.nsecsElapsed() / 1e9;
    probe.Report(state);
    state.counters["frames_per_s"] = 100 / seconds;
  }
}
BENCHMARK(BM_WatchAtFullSpeed)
    ->Args({900, 700})
    ->Args({1400, 900})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// Counts the paints of a widget and the longest time between two.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) {
    widget.installEventFilter(this);
    clock.start();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    const double now = clock.nsecsElapsed() / 1e6;
    if (paints++ > 0) longestGap = std::max(longestGap, now - last);
    last = now;
    return false;
  }

  int paints = 0;
  double longestGap = 0;  ///< milliseconds

 private:
  QElapsedTimer clock;
  double last = 0;
};

/// 1 000 cycles of a run of the colony at place `colony` (rule, shortest) watched at full speed
/// while a box is drawn by a drag across a frame of `width` x `height`, the mouse moving every
/// 5 ms: how often the scene is painted, and the longest wait between two paints.
void BM_DragWhileWatching(benchmark::State& state) {
  constexpr int kCycles = 1000;
  DenseLab lab(1, kCycles);
  SceneWidget scene;
  CurvePlot curve;
  WatchPanel panel(&scene, &curve);
  scene.resize(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  scene.show();
  curve.show();
  PaintShownWidgets();
  panel.SetStudy(lab.prepared, lab.options.colonies, lab.options.strategies, kCycles);
  const auto mouse = [&scene](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, scene.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&scene, &event);
  };
  for (auto _ : state) {
    panel.Open(static_cast<size_t>(state.range(0)), 0, 1);
    panel.SetSpeed(0);
    panel.StepOnce();
    // From an empty corner of the area's frame.
    mouse(QEvent::MouseButtonPress, {160, 20}, Qt::LeftButton);
    int step = 0;
    QTimer moves;
    QObject::connect(&moves, &QTimer::timeout, [&] {
      ++step;
      mouse(QEvent::MouseMove, {160.0 + step % 400, 20.0 + step % 300}, Qt::LeftButton);
    });
    PaintCounter painted(scene);
    QElapsedTimer watched;
    watched.start();
    moves.start(5);
    panel.Play();
    LoopUntil([&panel] { return !panel.Playing(); });
    const double seconds = watched.nsecsElapsed() / 1e9;
    moves.stop();
    mouse(QEvent::MouseButtonRelease, {160, 20}, Qt::NoButton);
    state.counters["paints_per_s"] = painted.paints / seconds;
    state.counters["longest_gap_ms"] = painted.longestGap;
    state.counters["moves"] = step;
  }
}
BENCHMARK(BM_DragWhileWatching)
    ->ArgNames({"colony", "width", "height"})
    ->Args({0, 900, 700})
    ->Args({1, 900, 700})
    ->Args({1, 1400, 900})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// What a click on the scene costs the window: the batch's checks, the graph drawn and the study
/// prepared for watching.
void BM_CheckAndPrepareScene(benchmark::State& state) {
  const StudyOptions options = DenseStudy(1);
  for (auto _ : state) {
    auto scene = std::make_shared<SceneCheck>(CheckScene(options));
    auto prepared = std::make_shared<PreparedStudy>(*scene->model, scene->inputs);
    benchmark::DoNotOptimize(prepared->Optimum());
  }
}
BENCHMARK(BM_CheckAndPrepareScene)->Unit(benchmark::kMillisecond);

/// The same study in the lab's panel and as antpath-batch runs it (RunStudy, its CSV to a string),
/// records written by both: runs per second, and the process's peak resident memory so far.
void BM_StudyThroughput(benchmark::State& state) {
  const bool lab = state.range(0) == 1;
  DenseLab dense(static_cast<uint32_t>(state.range(1)));
  dense.options.cycles = "20";
  StudyPanel panel;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (lab) {
      panel.SetStudy(dense.scene, dense.options);
      panel.Start();
      LoopUntil([&panel] { return !panel.Running(); });
      panel.Refresh();
    } else {
      std::optional<CheckedStudy> checked = CheckStudy(dense.options);
      const StudyConsole console{.out = [](std::string_view) {}, .err = [](std::string_view) {}};
      RunStudy(dense.options, std::move(*checked), console);
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  state.counters["runs_per_s"] =
      2.0 * static_cast<double>(state.range(1) * state.iterations()) / took.count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_StudyThroughput)
    ->ArgNames({"lab", "runs"})
    ->Args({0, 250})
    ->Args({1, 250})
    ->Args({1, 500})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Cancel(benchmark::State& state) {
  DenseLab lab(100000);
  StudyPanel panel;
  for (auto _ : state) {
    panel.SetStudy(lab.scene, lab.options);
    panel.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto asked = std::chrono::steady_clock::now();
    panel.Cancel();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
    state.SetIterationTime(took.count());
    state.counters["kept_runs"] = static_cast<double>(panel.SoFar()->FinishedCount());
  }
}
BENCHMARK(BM_Cancel)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace antpath

int main(int argc, char** argv) {
  return antpath::RunLabBenchmarks(argc, argv);
}

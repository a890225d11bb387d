// The watched run's best-length curve under the scene, drawn at the lab's size as a frame of the
// watching draws it, at cycle 1 000 and 20 000 of a run. The curve is a best length so far: it
// falls at an improvement and holds between them, 60 improvements over the run, as on the dense
// scene.

#include <benchmark/benchmark.h>

#include <QImage>
#include <optional>
#include <vector>

#include "lab/curve_plot.h"
#include "lab_main.h"

namespace antpath {
namespace {

constexpr int kImprovements = 60;
constexpr double kOptimum = 148.24;

/// A best length per cycle: none for the first cycles, then falling towards the optimum at
/// improvements that come ever further apart.
std::vector<std::optional<double>> BestPerCycle(int cycles) {
  std::vector<std::optional<double>> best(static_cast<size_t>(cycles));
  double length = 2 * kOptimum;
  int next = 3;
  for (int cycle = 3; cycle < cycles; ++cycle) {
    if (cycle == next) {
      length = kOptimum + (length - kOptimum) * 0.93;
      next += 1 + cycle / (cycles / kImprovements + 1) * 7 + cycle % 5;
    }
    best[static_cast<size_t>(cycle)] = length;
  }
  return best;
}

void BM_WatchedCurve(benchmark::State& state) {
  const int cycles = static_cast<int>(state.range(0));
  const std::vector<std::optional<double>> best = BestPerCycle(cycles);
  CurvePlot plot;
  plot.SetTitle(QString::fromUtf8("Nejlepší délka po cyklech sledovaného běhu"));
  for (auto _ : state) {
    // A frame hands the whole curve over and has it drawn.
    plot.SetCurves({{QString::fromUtf8("nejlepší délka"), CurvePlot::Colour(0), best, {}, {}}},
                   kOptimum, cycles);
    benchmark::DoNotOptimize(plot.Picture(QSize(900, 190)));
  }
}
BENCHMARK(BM_WatchedCurve)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace antpath

int main(int argc, char** argv) {
  return antpath::RunLabBenchmarks(argc, argv);
}

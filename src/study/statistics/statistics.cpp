/*
 * Turns runs into the figures the tables show, counting a run that found nothing as infinitely
 * long rather than dropping it. BestLengths supplies the lengths for both the summary and the
 * median run, so the two agree on such runs. The course over the cycles goes through CycleTrace:
 * traces of unequal length are read at a common cycle, and a median is taken per cycle. Infinity
 * is an ordinary value in these steps, and MedianOfArrived turns it into none at the end.
 */
#include "study/statistics/statistics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

namespace antpath {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// Percent of the runs whose gap is at most `limit` percent.
double PercentOfRuns(const std::vector<double>& gaps, double limit) {
  // Each run has a gap here, infinite if it found nothing, so the number of gaps is the number of
  // runs. It must not be 0.
  const auto near =
      std::count_if(gaps.begin(), gaps.end(), [limit](double g) { return g <= limit; });
  return 100.0 * static_cast<double>(near) / static_cast<double>(gaps.size());
}

/// Whether a run found a walk at most kAtOptimumRatio times the optimum.
bool AtOptimum(const RunFigures& run, std::optional<double> optimum) {
  // For an optimum of 200 the limit is 200.02. Without an optimum no run qualifies, so the count
  // in the summary stays 0.
  return run.found && optimum && run.bestLength <= *optimum * kAtOptimumRatio;
}

}  // namespace

std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  const size_t middle = values.size() / 2;
  // Only the middle needs its final place; what stands before it is no greater, so the maximum of
  // that part is the lower middle value. The parameter is a copy, so the caller's order is
  // untouched.
  std::nth_element(values.begin(), values.begin() + middle, values.end());
  if (values.size() % 2 == 1) return values[middle];
  const double upper = values[middle];
  const double lower = *std::max_element(values.begin(), values.begin() + middle);
  return (lower + upper) / 2;
}

double GapPercent(double length, double optimum) {
  return (length - optimum) / optimum * 100;
}

ShareInterval WilsonInterval(size_t hits, size_t trials) {
  assert(trials > 0 && hits <= trials);
  constexpr double z = 1.959963984540054;
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(hits) / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z / denominator * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  // In exact arithmetic the bounds lie within 0 ... 1; the clamps only take off rounding. For 10
  // of 10 the interval is about 0.722 ... 1, so even a full share keeps some width.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

StrategySummary Summarise(std::span<const RunFigures> runs, std::optional<double> optimum) {
  StrategySummary summary;
  summary.runs = runs.size();
  // Everything below divides by the number of runs or needs an extreme value, so no runs means no
  // figures.
  if (runs.empty()) return summary;
  const std::vector<double> lengths = BestLengths(runs);
  std::vector<double> times;
  for (const RunFigures& run : runs) {
    times.push_back(run.timeMs);
    summary.found += run.found ? 1 : 0;
    summary.atOptimum += AtOptimum(run, optimum) ? 1 : 0;
  }
  summary.meanTimeMs = Mean(times);
  const auto [best, worst] = std::minmax_element(lengths.begin(), lengths.end());
  summary.best = *best;
  summary.worst = *worst;
  // A single run without a walk makes the mean infinite, while the best stays finite as long as
  // one run arrived.
  summary.mean = summary.found == runs.size() ? Mean(lengths) : kInfinity;
  summary.median = Median(lengths);
  if (!optimum) return summary;
  std::vector<double> gaps;
  // With an optimum of 100 and lengths of 100, 104 and infinity, the gaps are 0, 4 and infinity: a
  // third of the runs lies within 1 %, two thirds within 5 %, and the mean gap is infinite.
  for (const double length : lengths) gaps.push_back(GapPercent(length, *optimum));
  summary.meanGapPercent = summary.found == runs.size() ? Mean(gaps) : kInfinity;
  summary.within1Percent = PercentOfRuns(gaps, 1);
  summary.within5Percent = PercentOfRuns(gaps, 5);
  return summary;
}

std::vector<double> BestLengths(std::span<const RunFigures> runs) {
  std::vector<double> lengths;
  lengths.reserve(runs.size());
  for (const RunFigures& run : runs) lengths.push_back(run.found ? run.bestLength : kInfinity);
  return lengths;
}

size_t MedianRunPlace(std::span<const RunFigures> runs) {
  assert(!runs.empty());
  const std::vector<double> lengths = BestLengths(runs);
  std::vector<size_t> order(runs.size());
  std::iota(order.begin(), order.end(), 0);
  // The sort moves places, not runs, and its stability sends a tie to the earlier run.
  std::stable_sort(order.begin(), order.end(),
                   [&lengths](size_t a, size_t b) { return lengths[a] < lengths[b]; });
  return order[(runs.size() - 1) / 2];
}

const RunResult& MedianRun(std::span<const RunResult> runs) {
  std::vector<RunFigures> figures;
  figures.reserve(runs.size());
  for (const RunResult& run : runs) figures.push_back(FiguresOf(run));
  // The figures are in the order of the runs, so a place in one is a place in the other. The
  // reference returned points into the caller's runs.
  return runs[MedianRunPlace(figures)];
}

std::optional<double> MedianOfArrived(std::vector<double> lengths) {
  const std::optional<double> median = Median(std::move(lengths));
  // For an even count one infinite middle value is enough to give none: 2 of 4 runs arrived yield
  // no median, 3 of 4 do.
  return median && std::isfinite(*median) ? median : std::nullopt;
}

CycleTrace CycleTraceOf(const RunResult& run) {
  CycleTrace trace;
  trace.reserve(run.bestAfterCycle.size());
  for (const std::optional<float>& best : run.bestAfterCycle)
    trace.push_back(best.value_or(std::numeric_limits<float>::infinity()));
  return trace;
}

size_t LongestTrace(const std::vector<CycleTrace>& runs) {
  size_t longest = 0;
  for (const CycleTrace& run : runs) longest = std::max(longest, run.size());
  return longest;
}

void LengthsAfterCycle(const std::vector<CycleTrace>& runs, size_t cycle,
                       std::vector<double>& lengths) {
  lengths.clear();
  // The empty trace is tested first because size() - 1 would wrap around. A trace of 3 cycles
  // asked for cycle index 5 answers with index 2, its last.
  for (const CycleTrace& run : runs)
    lengths.push_back(run.empty() ? kInfinity : run[std::min(cycle, run.size() - 1)]);
}

std::vector<std::optional<double>> MedianBestPerCycle(const std::vector<CycleTrace>& runs) {
  std::vector<std::optional<double>> medians;
  std::vector<double> lengths;
  const size_t longest = LongestTrace(runs);
  for (size_t cycle = 0; cycle < longest; ++cycle) {
    LengthsAfterCycle(runs, cycle, lengths);
    // MedianOfArrived gets a copy to reorder, so `lengths` keeps its storage for the next cycle.
    medians.push_back(MedianOfArrived(lengths));
  }
  return medians;
}

}  // namespace antpath

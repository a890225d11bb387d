/*
 * Condenses finished runs into figures: a summary per strategy, the run in the middle, and the
 * median course over the cycles. Summaries leave runs without a walk out of the lengths and gaps
 * but keep them in the shares and times, whereas the median run and the median course give such
 * runs an infinite length, so that they sort last. The functions keep no state between calls.
 */
#include "study/statistics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

namespace antpath {

namespace {

// Needs at least one value, as the sum is divided by the count; the callers check for that first.
double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// Percent of `runs` runs whose gap is at most `limit` percent.
double PercentOfRuns(const std::vector<double>& gaps, double limit, size_t runs) {
  const auto near =
      std::count_if(gaps.begin(), gaps.end(), [limit](double g) { return g <= limit; });
  // The divisor is all runs, not the number of gaps, so a run that found nothing counts as outside
  // the limit: with 10 runs, 8 of them found and 4 near, the share is 40 %, not 50 %.
  return 100.0 * static_cast<double>(near) / static_cast<double>(runs);
}

StrategySummary Summarise(uint8_t strategy, const std::vector<const RunResult*>& runs,
                          std::optional<double> optimum) {
  StrategySummary summary;
  summary.strategy = strategy;
  summary.runs = runs.size();
  std::vector<double> lengths, gaps, times;
  for (const RunResult* run : runs) {
    times.push_back(run->timeMs);
    if (!run->found) continue;
    lengths.push_back(run->bestLength);
    if (optimum) gaps.push_back(GapPercent(run->bestLength, *optimum));
  }
  summary.found = lengths.size();
  if (!times.empty()) summary.meanTimeMs = Mean(times);
  if (optimum && !runs.empty()) {
    summary.within1Percent = PercentOfRuns(gaps, 1, runs.size());
    summary.within5Percent = PercentOfRuns(gaps, 5, runs.size());
  }
  // Past this point the lengths have a minimum and a maximum to point at; without any, the length
  // figures and the gap stay none, while the shares set above are 0 %.
  if (lengths.empty()) return summary;
  const auto [best, worst] = std::minmax_element(lengths.begin(), lengths.end());
  summary.best = *best;
  summary.worst = *worst;
  summary.mean = Mean(lengths);
  summary.median = Median(lengths);
  if (!gaps.empty()) summary.meanGapPercent = Mean(gaps);
  return summary;
}

}  // namespace

std::optional<double> Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  const size_t middle = values.size() / 2;
  // A partial sort suffices: it puts the upper middle value in its place and nothing greater
  // before it, so the lower middle is the greatest of the front part. For 4, 1, 3, 2 the upper is
  // 3, the lower 2 and the median 2.5.
  std::nth_element(values.begin(), values.begin() + middle, values.end());
  if (values.size() % 2 == 1) return values[middle];
  const double upper = values[middle];
  const double lower = *std::max_element(values.begin(), values.begin() + middle);
  return (lower + upper) / 2;
}

double GapPercent(double length, double optimum) {
  return (length - optimum) / optimum * 100;
}

std::vector<StrategySummary> SummariesByStrategy(std::span<const RunResult> results,
                                                 const std::vector<uint8_t>& strategies,
                                                 std::optional<double> optimum) {
  std::vector<StrategySummary> summaries;
  for (const uint8_t strategy : strategies) {
    // The pointers refer into `results` and are used only within this pass. A strategy without
    // results still gets its summary, with 0 runs, so the output matches `strategies` place by
    // place.
    std::vector<const RunResult*> runs;
    for (const RunResult& result : results)
      if (result.strategy == strategy) runs.push_back(&result);
    summaries.push_back(Summarise(strategy, runs, optimum));
  }
  return summaries;
}

std::vector<double> BestLengths(std::span<const RunResult> runs) {
  std::vector<double> lengths;
  for (const RunResult& run : runs)
    lengths.push_back(run.found ? run.bestLength : std::numeric_limits<double>::infinity());
  return lengths;
}

const RunResult& MedianRun(std::span<const RunResult> runs) {
  assert(!runs.empty());
  const std::vector<double> lengths = BestLengths(runs);
  std::vector<size_t> order(runs.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&lengths](size_t a, size_t b) { return lengths[a] < lengths[b]; });
  // The lower middle is taken for an even count, place 1 of 4, because the answer must be an
  // actual run and not a mean of two. The reference points into the caller's runs and lives as
  // long as they do.
  return runs[order[(runs.size() - 1) / 2]];
}

std::vector<std::optional<double>> MedianBestPerCycle(const std::vector<const RunResult*>& runs) {
  size_t longest = 0;
  for (const RunResult* run : runs) longest = std::max(longest, run->bestAfterCycle.size());
  constexpr double kNotArrived = std::numeric_limits<double>::infinity();
  std::vector<std::optional<double>> medians;
  std::vector<double> lengths;
  for (size_t cycle = 0; cycle < longest; ++cycle) {
    lengths.clear();
    for (const RunResult* run : runs) {
      const auto& trace = run->bestAfterCycle;
      // An empty trace has no last entry, and size() - 1 would wrap around, so it is dealt with
      // before the lookup below.
      if (trace.empty()) {
        lengths.push_back(kNotArrived);
        continue;
      }
      const std::optional<float> best = trace[std::min(cycle, trace.size() - 1)];
      lengths.push_back(best ? double{*best} : kNotArrived);
    }
    const std::optional<double> median = Median(lengths);
    // The mean of a finite and an infinite middle value is infinite too: of 4 runs, 2 arrived give
    // no median yet, 3 do.
    medians.push_back(median && std::isfinite(*median) ? median : std::nullopt);
  }
  return medians;
}

}  // namespace antpath

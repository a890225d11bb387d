#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "study/run/run_result.h"

namespace antpath {

/// The median of the values, the mean of the two middle ones for an even count; none for none.
std::optional<double> Median(std::vector<double> values);

/// The gap of a length to the optimum, in percent of the optimum.
double GapPercent(double length, double optimum);

/// A best length counts as at the optimum up to this ratio to it: the float of a length summed
/// along a walk may lie a little above the double of the optimum.
constexpr double kAtOptimumRatio = 1.0001;

/// A closed interval of shares, 0 ... 1.
struct ShareInterval {
  double low = 0, high = 0;
};

/// The 95 % Wilson score interval of the share `hits` / `trials`, trials > 0:
/// (p + z²/2n ± z √(p(1 − p)/n + z²/4n²)) / (1 + z²/n), z = 1.959964.
ShareInterval WilsonInterval(size_t hits, size_t trials);

/// The results of one colony and strategy in figures, over every run: a run that found nothing
/// counts as infinitely long in the lengths and the gap, so they are infinite where such a run
/// decides them (the mean, the worst and the gap when any run found nothing).
struct StrategySummary {
  std::string colony;  ///< empty in a study without colonies
  uint8_t strategy = 0;
  size_t runs = 0;
  size_t found = 0;
  size_t atOptimum = 0;  ///< runs whose best length is at most kAtOptimumRatio times the optimum
  std::optional<double> best, median, mean, worst;  ///< none without runs
  std::optional<double> meanGapPercent;             ///< none also when the goal is unreachable
  /// Percent of the runs whose best length is at most 1 % (5 %) above the optimum; none when the
  /// goal is unreachable or there are no runs.
  std::optional<double> within1Percent, within5Percent;
  /// Two-sided p-values against another colony's runs: Mann-Whitney of the best lengths, Fisher's
  /// exact test of the shares found and at the optimum; none when not compared.
  std::optional<double> pValue, pFound, pAtOptimum;
  double meanTimeMs = 0;
};

/// The summary of the runs of one colony and strategy; colony and strategy are left to the
/// caller.
StrategySummary Summarise(std::span<const RunFigures> runs, std::optional<double> optimum);

/// The best length of every run, in their order; a run that found nothing counts as infinitely
/// long.
std::vector<double> BestLengths(std::span<const RunFigures> runs);

/// The place of the median run: the one at place (n - 1) / 2 when the runs are ordered by
/// BestLengths, a tie going to the earlier run. At least one run.
size_t MedianRunPlace(std::span<const RunFigures> runs);

/// The median run of whole results, by MedianRunPlace of their figures.
const RunResult& MedianRun(std::span<const RunResult> runs);

/// A run's best length after each cycle, cycle 1 first: infinity until its first arrival.
using CycleTrace = std::vector<float>;

/// The run's best length after each cycle, infinity where it has none.
CycleTrace CycleTraceOf(const RunResult& run);

/// The cycles of the longest of the runs.
size_t LongestTrace(const std::vector<CycleTrace>& runs);

/// Each run's best length after `cycle` (0 for the first), in `lengths`: a run that has ended
/// keeps its final best length, one that has not reached the goal yet counts as infinite.
void LengthsAfterCycle(const std::vector<CycleTrace>& runs, size_t cycle,
                       std::vector<double>& lengths);

/// The median best length after each cycle over the runs given, cycle 1 first, as long as the
/// longest run. A run that has ended keeps its final best length; one that has not reached the
/// goal yet counts as longer than any, so the median is none until half the runs have arrived.
std::vector<std::optional<double>> MedianBestPerCycle(const std::vector<CycleTrace>& runs);

/// The median of one cycle's lengths, one per run, infinity for a run not arrived; none when it
/// is infinite.
std::optional<double> MedianOfArrived(std::vector<double> lengths);

}  // namespace antpath

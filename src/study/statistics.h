#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "study/run_result.h"

namespace antpath {

/// The median of the values, the mean of the two middle ones for an even count; none for none.
std::optional<double> Median(std::vector<double> values);

/// The gap of a length to the optimum, in percent of the optimum.
double GapPercent(double length, double optimum);

/// The results of one strategy in figures. The lengths and the gap are taken over the runs that
/// found the goal; the shares near the optimum and the time over all runs.
struct StrategySummary {
  std::string colony;  ///< empty in a study without colonies
  uint8_t strategy = 0;
  size_t runs = 0;
  size_t found = 0;
  std::optional<double> best, median, mean, worst;
  std::optional<double> meanGapPercent;  ///< none also when the goal is unreachable
  /// Percent of the runs whose best length is at most 1 % (5 %) above the optimum; none when the
  /// goal is unreachable or there are no runs.
  std::optional<double> within1Percent, within5Percent;
  /// Two-sided Mann-Whitney p-value of the best lengths against another colony's; none when
  /// not compared.
  std::optional<double> pValue;
  double meanTimeMs = 0;
};

/// One summary per strategy in `strategies`, in that order, over the results of that strategy.
std::vector<StrategySummary> SummariesByStrategy(std::span<const RunResult> results,
                                                 const std::vector<uint8_t>& strategies,
                                                 std::optional<double> optimum);

/// The best length of every run, in their order; a run that found nothing counts as infinitely
/// long.
std::vector<double> BestLengths(std::span<const RunResult> runs);

/// The median run: the one at place (n - 1) / 2 when the runs are ordered by BestLengths, a tie
/// going to the earlier run. At least one run.
const RunResult& MedianRun(std::span<const RunResult> runs);

/// The median best length after each cycle over the runs given, cycle 1 first, as long as the
/// longest run. A run that has ended keeps its final best length; one that has not reached the
/// goal yet counts as longer than any, so the median is none until half the runs have arrived.
std::vector<std::optional<double>> MedianBestPerCycle(const std::vector<const RunResult*>& runs);

}  // namespace antpath

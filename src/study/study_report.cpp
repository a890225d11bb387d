/*
 * Turns a study's flat list of results into the closing text and the curves of the plot. Both
 * start from Groups, which cuts the list wherever colony or strategy changes, so the runs of one
 * pair must stand next to each other. The groups are views into the caller's results and copy
 * nothing.
 */
#include "study/study_report.h"

#include <utility>

#include "study/mann_whitney.h"
#include "study/statistics.h"
#include "study/summary_table.h"

namespace antpath {

namespace {

/// The runs of one colony and strategy, one group after the other in the study's order.
std::vector<std::span<const RunResult>> Groups(std::span<const RunResult> results) {
  std::vector<std::span<const RunResult>> groups;
  size_t first = 0;
  // Goes one step past the end to close the last group: for strategies 1, 1, 2 the step i = 2
  // closes the first two runs and i = 3 the third. Without results the loop never runs and there
  // are no groups.
  for (size_t i = 1; i <= results.size(); ++i) {
    if (i < results.size() && results[i].colony == results[first].colony &&
        results[i].strategy == results[first].strategy)
      continue;
    groups.push_back(results.subspan(first, i - first));
    first = i;
  }
  return groups;
}

// Gives "strategie 2", or "A, strategie 2" when the run has a colony named A.
std::string GroupLabel(const RunResult& first) {
  const std::string strategy = "strategie " + std::to_string(first.strategy);
  return first.colony.empty() ? strategy : first.colony + ", " + strategy;
}

/// The first colony's group of the strategy of `group`, the one a later colony is tested against.
std::span<const RunResult> FirstColonysGroup(const std::vector<std::span<const RunResult>>& groups,
                                             std::span<const RunResult> group) {
  // Calling front is valid here because Groups never makes an empty group. An empty span is
  // returned when the first colony has no runs of this strategy.
  for (const std::span<const RunResult> candidate : groups)
    if (candidate.front().colony == groups.front().front().colony &&
        candidate.front().strategy == group.front().strategy)
      return candidate;
  return {};
}

std::vector<StrategySummary> Summaries(std::span<const RunResult> results, bool compareColonies,
                                       std::optional<double> optimum) {
  const std::vector<std::span<const RunResult>> groups = Groups(results);
  std::vector<StrategySummary> summaries;
  for (const std::span<const RunResult> group : groups) {
    const RunResult& first = group.front();
    // The group holds a single strategy, so the first summary is the one wanted; its colony is
    // filled in next.
    StrategySummary summary = SummariesByStrategy(group, {first.strategy}, optimum).front();
    summary.colony = first.colony;
    const std::span<const RunResult> against = FirstColonysGroup(groups, group);
    // Rows of the first colony get no p-value, nor do rows without a counterpart in it.
    if (compareColonies && first.colony != groups.front().front().colony && !against.empty())
      summary.pValue = MannWhitneyP(BestLengths(against), BestLengths(group));
    summaries.push_back(std::move(summary));
  }
  return summaries;
}

std::string ColonyLines(const std::vector<StudyColony>& colonies) {
  std::string lines;
  for (const StudyColony& colony : colonies)
    lines += "Kolonie " + colony.name + ": " + ColonyKeys(colony.variant) + "\n";
  return lines;
}

}  // namespace

std::string StudyReport(std::span<const RunResult> results,
                        const std::vector<StudyColony>& colonies, std::optional<double> optimum,
                        std::string_view decimalSeparator) {
  return ColonyLines(colonies) +
         SummaryTable(Summaries(results, colonies.size() >= 2, optimum), optimum, decimalSeparator);
}

std::vector<PlotSeries> MedianCurves(std::span<const RunResult> results) {
  std::vector<PlotSeries> series;
  for (const std::span<const RunResult> group : Groups(results)) {
    // The pointers lead into the caller's results, which stay in place during the call.
    std::vector<const RunResult*> runs;
    for (const RunResult& result : group) runs.push_back(&result);
    series.push_back({GroupLabel(group.front()), MedianBestPerCycle(runs)});
  }
  return series;
}

}  // namespace antpath

/*
 * Turns a study's runs into what it shows at the end: colony lines, the summary table with its
 * p-values, the report of changes, plot marks and median curves. Runs of one colony and strategy
 * must be neighbours, because Groups cuts the results wherever either of them changes, and
 * GroupsOf, ChangeReport and MedianCurves build on those cuts. GroupsOf fills a vector owned by
 * its caller and returns groups that point into it, so that vector has to outlive the groups
 * unchanged. Summaries then takes two passes, one to sum up each group and one to compare later
 * colonies with the first.
 */
#include "study/outputs/study_report.h"

#include <utility>

#include "study/statistics/fisher_exact.h"
#include "study/statistics/mann_whitney.h"
#include "study/statistics/statistics.h"
#include "study/statistics/summary_table.h"

namespace antpath {

namespace {

/// The runs of one colony and strategy, one group after the other in the study's order.
std::vector<std::span<const RunResult>> Groups(std::span<const RunResult> results) {
  std::vector<std::span<const RunResult>> groups;
  size_t first = 0;
  // The index goes one past the last run, so that the final group is closed by the same code:
  // strategies 1, 1, 2 of one colony are cut at i = 2 into [0, 2) and at i = 3 into [2, 3).
  // Without results the loop does not run and there are no groups.
  for (size_t i = 1; i <= results.size(); ++i) {
    if (i < results.size() && results[i].colony == results[first].colony &&
        results[i].strategy == results[first].strategy)
      continue;
    // i is greater than first here, so no group is empty and the callers can take its front().
    groups.push_back(results.subspan(first, i - first));
    first = i;
  }
  return groups;
}

/// The first colony's group of the strategy of `group`, the one a later colony is tested against.
const RunGroup* FirstColonysGroup(const std::vector<RunGroup>& groups, const RunGroup& group) {
  for (const RunGroup& candidate : groups)
    if (candidate.colony == groups.front().colony && candidate.strategy == group.strategy)
      return &candidate;
  // Reached when the first colony has no runs of this strategy, or when there are no groups.
  return nullptr;
}

/// The p-values of `later` against `first`, whose summary is `against`.
void Compare(const RunGroup& first, const StrategySummary& against, const RunGroup& later,
             StrategySummary& summary, std::optional<double> optimum) {
  // The counts of `summary` must be filled before this call: both Fisher tests read them next to
  // those of `against`.
  summary.pValue = MannWhitneyP(BestLengths(first.runs), BestLengths(later.runs));
  summary.pFound = FisherExactP(against.found, against.runs, summary.found, summary.runs);
  if (optimum)
    summary.pAtOptimum =
        FisherExactP(against.atOptimum, against.runs, summary.atOptimum, summary.runs);
}

std::vector<StrategySummary> Summaries(const std::vector<RunGroup>& groups, bool compareColonies,
                                       std::optional<double> optimum) {
  std::vector<StrategySummary> summaries;
  for (const RunGroup& group : groups) {
    StrategySummary summary = Summarise(group.runs, optimum);
    summary.colony = group.colony;
    summary.strategy = group.strategy;
    summaries.push_back(std::move(summary));
  }
  // The second pass waits until every summary exists, as it reads one element of the vector while
  // it fills another.
  for (size_t g = 0; g < groups.size(); ++g) {
    const RunGroup* first = FirstColonysGroup(groups, groups[g]);
    // The first colony's own rows are skipped, and so is a strategy that colony did not run; their
    // p-values stay as Summarise left them.
    if (!compareColonies || groups[g].colony == groups.front().colony || first == nullptr) continue;
    // `first` points into `groups`, so its distance from the start is an index, and the summaries
    // stand in the same order.
    Compare(*first, summaries[static_cast<size_t>(first - groups.data())], groups[g], summaries[g],
            optimum);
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

std::string StudyReport(const std::vector<RunGroup>& groups,
                        const std::vector<StudyColony>& colonies, std::optional<double> optimum,
                        std::string_view decimalSeparator) {
  return ColonyLines(colonies) +
         SummaryTable(Summaries(groups, colonies.size() >= 2, optimum), optimum, decimalSeparator);
}

std::vector<RunGroup> GroupsOf(std::span<const RunResult> results,
                               std::vector<RunFigures>& figures) {
  figures.clear();
  // All figures are in place before the first span is taken: a vector that grows may move its
  // elements, which would leave earlier spans dangling.
  for (const RunResult& result : results) figures.push_back(FiguresOf(result));
  std::vector<RunGroup> groups;
  size_t first = 0;
  for (const std::span<const RunResult> group : Groups(results)) {
    groups.push_back({group.front().colony, group.front().strategy,
                      std::span<const RunFigures>(figures).subspan(first, group.size())});
    // The groups follow each other without gaps, so the sum of their sizes is the next group's
    // start in `figures` too.
    first += group.size();
  }
  return groups;
}

std::string StudyReport(std::span<const RunResult> results,
                        const std::vector<StudyColony>& colonies, std::optional<double> optimum,
                        std::string_view decimalSeparator) {
  // Lives here because the groups only refer to it until the report is built.
  std::vector<RunFigures> figures;
  return StudyReport(GroupsOf(results, figures), colonies, optimum, decimalSeparator);
}

std::vector<std::vector<std::string>> StudyReportCells(std::span<const RunResult> results,
                                                       const std::vector<StudyColony>& colonies,
                                                       std::optional<double> optimum,
                                                       std::string_view decimalSeparator) {
  std::vector<RunFigures> figures;
  return SummaryCells(Summaries(GroupsOf(results, figures), colonies.size() >= 2, optimum),
                      decimalSeparator);
}

std::vector<ChangeGroup> ChangeGroupsOf(const std::vector<RunGroup>& groups,
                                        const std::vector<std::vector<ChangeResult>>& changes) {
  std::vector<ChangeGroup> changeGroups;
  if (changes.empty()) return changeGroups;
  // One index runs through all groups: with groups of 3 and 2 runs, the second takes changes[3]
  // and changes[4]. `changes` therefore needs an entry for each run, and has to outlive the
  // result, which keeps addresses of its elements.
  size_t run = 0;
  for (const RunGroup& group : groups) {
    ChangeGroup& changeGroup = changeGroups.emplace_back();
    changeGroup.colony = group.colony;
    changeGroup.strategy = group.strategy;
    for (size_t i = 0; i < group.runs.size(); ++i) changeGroup.runs.push_back(&changes[run++]);
  }
  return changeGroups;
}

std::string ChangeReport(std::span<const RunResult> results, std::string_view decimalSeparator) {
  std::vector<ChangeGroup> groups;
  for (const std::span<const RunResult> group : Groups(results)) {
    ChangeGroup& changeGroup = groups.emplace_back();
    changeGroup.colony = group.front().colony;
    changeGroup.strategy = group.front().strategy;
    for (const RunResult& result : group) changeGroup.runs.push_back(&result.changes);
  }
  return ChangeReport(groups, decimalSeparator);
}

std::vector<PlotMark> ChangeMarks(const std::vector<uint16_t>& cycles) {
  std::vector<PlotMark> marks;
  for (size_t k = 0; k < cycles.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    // Only neighbours are compared, so changes of one cycle must follow each other to share a
    // mark. Cycles 10, 20, 20 give two marks, at 10 and at 20, the second standing for changes 2
    // and 3. The first change always makes a mark, so back() exists here.
    if (k > 0 && cycles[k] == cycles[k - 1]) {
      PlotMark& mark = marks.back();
      if (mark.label.starts_with("změna ")) mark.label.replace(0, 6, "změny ");
      mark.label += ", " + number;
      continue;
    }
    marks.push_back({static_cast<double>(cycles[k]), "změna " + number});
  }
  return marks;
}

std::string GroupLabel(const std::string& colony, uint8_t strategy) {
  const std::string ofStrategy = "strategie " + std::to_string(strategy);
  return colony.empty() ? ofStrategy : colony + ", " + ofStrategy;
}

std::vector<PlotSeries> MedianCurves(std::span<const RunResult> results) {
  std::vector<PlotSeries> series;
  for (const std::span<const RunResult> group : Groups(results)) {
    std::vector<CycleTrace> traces;
    for (const RunResult& result : group) traces.push_back(CycleTraceOf(result));
    series.push_back(
        {GroupLabel(group.front().colony, group.front().strategy), MedianBestPerCycle(traces)});
  }
  return series;
}

}  // namespace antpath

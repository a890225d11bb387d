#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "study/pictures/plot.h"
#include "study/run/colony_option.h"
#include "study/run/run_result.h"
#include "study/statistics/change_table.h"

namespace antpath {

/// What a study shows at its end, from its runs in the study's order: colony by colony (the
/// order of `colonies`), in each strategy by strategy, the runs of one colony and strategy one
/// after the other. The study in one process and the summary of its parts both show it.

/// The runs of one colony and strategy, in figures.
struct RunGroup {
  std::string colony;  ///< empty without colonies
  uint8_t strategy = 0;
  std::span<const RunFigures> runs;
};

/// The figures of whole results, grouped by colony and strategy as they follow each other; the
/// groups refer to `figures`, filled here.
std::vector<RunGroup> GroupsOf(std::span<const RunResult> results,
                               std::vector<RunFigures>& figures);

/// A line per colony with all its keys, then the summary table: a row per colony and strategy;
/// with two colonies or more, each later colony's row with the p-values of its runs against the
/// first colony's on the same strategy: Mann-Whitney of the best lengths, Fisher's exact test of
/// the shares found and at the optimum.
std::string StudyReport(const std::vector<RunGroup>& groups,
                        const std::vector<StudyColony>& colonies, std::optional<double> optimum,
                        std::string_view decimalSeparator);
/// StudyReport of whole results, grouped by colony and strategy as they follow each other.
std::string StudyReport(std::span<const RunResult> results,
                        const std::vector<StudyColony>& colonies, std::optional<double> optimum,
                        std::string_view decimalSeparator);

/// The cells of StudyReport's summary table of whole results (SummaryCells): the header, then a
/// row per colony and strategy.
std::vector<std::vector<std::string>> StudyReportCells(std::span<const RunResult> results,
                                                       const std::vector<StudyColony>& colonies,
                                                       std::optional<double> optimum,
                                                       std::string_view decimalSeparator);

/// The groups with the results of every change of their runs: `changes` holds those of every run
/// in the study's order, the groups' runs following each other; none when it is empty.
std::vector<ChangeGroup> ChangeGroupsOf(const std::vector<RunGroup>& groups,
                                        const std::vector<std::vector<ChangeResult>>& changes);
/// ChangeReport of whole results, grouped by colony and strategy as they follow each other.
std::string ChangeReport(std::span<const RunResult> results, std::string_view decimalSeparator);

/// The plot's marks of changes made after these cycles, a change schedule's in its order: one a
/// cycle, "změna 1", or "změny 2, 3" for several of one cycle.
std::vector<PlotMark> ChangeMarks(const std::vector<uint16_t>& cycles);

/// The label of a colony and strategy in the plot.
std::string GroupLabel(const std::string& colony, uint8_t strategy);

/// The median best length per cycle of every colony and strategy, labelled with both.
std::vector<PlotSeries> MedianCurves(std::span<const RunResult> results);

}  // namespace antpath

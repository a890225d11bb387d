#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "study/colony_option.h"
#include "study/plot.h"
#include "study/run_result.h"

namespace antpath {

/// What a study shows at its end, from its results in the study's order: colony by colony (the
/// order of `colonies`), in each strategy by strategy, the runs of one colony and strategy one
/// after the other. The study in one process and the summary of its parts both show it.

/// A line per colony with all its keys, then the summary table: a row per colony and strategy;
/// with two colonies or more, each later colony's row with the p-value of its best lengths
/// against the first colony's on the same strategy.
std::string StudyReport(std::span<const RunResult> results,
                        const std::vector<StudyColony>& colonies, std::optional<double> optimum,
                        std::string_view decimalSeparator);

/// The median best length per cycle of every colony and strategy, labelled with both.
std::vector<PlotSeries> MedianCurves(std::span<const RunResult> results);

}  // namespace antpath

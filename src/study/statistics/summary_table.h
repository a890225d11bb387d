#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/statistics/statistics.h"

namespace antpath {

/// The table printed at the end of a study, UTF-8 lines ending in LF: the optimum (or that the
/// goal is unreachable), then one row per strategy with runs, share found, best / median /
/// mean / worst length, mean gap to the optimum and mean time. Summaries of colonies add a first
/// column with the colony, and before the time the shares within 1 % and 5 % of the optimum and
/// the share at it with its 95 % Wilson interval; p-values the columns "p (MW)", "p (F
/// nalezeno)" and "p (F optimum)" after them. Columns are aligned by characters; a figure that
/// does not exist is "-", a length or gap made infinite by a run without arrival "nenalezeno".
std::string SummaryTable(const std::vector<StrategySummary>& summaries,
                         std::optional<double> optimum, std::string_view decimalSeparator);

/// The cells of SummaryTable's rows below the optimum's line, the header first.
std::vector<std::vector<std::string>> SummaryCells(const std::vector<StrategySummary>& summaries,
                                                   std::string_view decimalSeparator);

}  // namespace antpath

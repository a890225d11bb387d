#pragma once

#include <optional>
#include <vector>

#include "study/run/run_result.h"

namespace antpath {

/// The spread of the best length after each cycle over several runs, cycle 1 first, as long as
/// the longest run: the median as the study's plot takes it and the quartiles round it. A run
/// that has ended keeps its final best length; one that has not reached the goal yet counts as
/// longer than any, so a figure is none until that share of the runs has arrived.
struct CycleSpread {
  std::vector<std::optional<double>> lower, median, upper;
};

/// The spread over `runs`, each with its best length after every cycle.
CycleSpread BestSpreadPerCycle(const std::vector<const RunResult*>& runs);

/// The value at fraction `q` in [0, 1] of the sorted values, between two neighbours in
/// proportion; none for no values. An infinite neighbour makes it infinite.
std::optional<double> Quantile(std::vector<double> values, double q);

}  // namespace antpath

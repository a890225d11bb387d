#pragma once

#include <filesystem>
#include <optional>

#include "inputs/search_inputs.h"
#include "search/visibility.h"

namespace antpath {

/// The yardstick of a study: the shortest start-goal distance (Dijkstra) on the graph that
/// every run of these inputs walks under the `visibility` rule, prepared as a run prepares it.
/// None when the graph does not reach the goal.
std::optional<double> StudyOptimum(const std::filesystem::path& modelFile,
                                   const SearchInputs& inputs,
                                   Visibility visibility = Visibility::kRectangle);

}  // namespace antpath

#pragma once

#include <filesystem>
#include <optional>

#include "inputs/search_inputs.h"

namespace antpath {

/// The yardstick of a study: the shortest start-goal distance (Dijkstra) on the graph that
/// every run of these inputs walks, prepared as a run prepares it. None when the graph does not
/// reach the goal.
std::optional<double> StudyOptimum(const std::filesystem::path& modelFile,
                                   const SearchInputs& inputs);

}  // namespace antpath

#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "inputs/search_inputs.h"
#include "search/visibility.h"

class tYard;

namespace antpath {

/// The graph that every run of these inputs walks under the `visibility` rule, prepared as a run
/// prepares it.
std::unique_ptr<tYard> StudyGraph(const std::filesystem::path& modelFile,
                                  const SearchInputs& inputs,
                                  Visibility visibility = Visibility::kRectangle);

/// The yardstick of a study: the shortest start-goal distance (Dijkstra) on the study's graph.
/// None when the graph does not reach the goal.
std::optional<double> StudyOptimum(const std::filesystem::path& modelFile,
                                   const SearchInputs& inputs,
                                   Visibility visibility = Visibility::kRectangle);

}  // namespace antpath

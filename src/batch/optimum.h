#pragma once

#include <filesystem>
#include <optional>

#include "search/visibility.h"
#include "ui/search_inputs.h"

/// The yardstick of a study: the shortest start-goal distance (Dijkstra) on the graph that
/// every run of these inputs builds, from its own load of the model file with the same robot
/// size, start and goal, and the same visibility rule. None when the graph does not reach the
/// goal.
std::optional<double> StudyOptimum(
    const std::filesystem::path& modelFile, const SearchInputs& inputs,
    antpath::Visibility visibility = antpath::Visibility::kRectangle);

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class tYard;

namespace antpath {

/// The length of the shortest walk from the start (node nodeCount - 2) to the goal (node
/// nodeCount - 1) over the built graph of `yard`, its edges taken from `neighbours` and their
/// lengths as `distance` holds them (EdgeLength), summed in double precision; none when no walk
/// reaches the goal. The distance matrix may be empty.
std::optional<double> ShortestStartGoalDistance(const tYard& yard);

/// That shortest walk as node indices, start first; empty when no walk reaches the goal.
std::vector<uint32_t> ShortestStartGoalPath(const tYard& yard);

}  // namespace antpath

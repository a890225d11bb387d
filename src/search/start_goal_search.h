#pragma once

#include <optional>

class tYard;

namespace antpath {

/// The length ShortestStartGoalDistance gives on the yard's graph, the same double, found by an
/// A* search from the start whose estimate is the straight line to the goal: it takes on only
/// the nodes of walks about as short as the shortest. The estimate may exceed the rest of a walk
/// by the rounding of its edges' 32-bit lengths, so the search goes on after reaching the goal
/// until every open estimate lies beyond the goal's length by more than that: the length found
/// is then the least sum over the walks of the graph, the one Dijkstra finds.
std::optional<double> StartGoalDistanceByEstimate(const tYard& yard);

}  // namespace antpath

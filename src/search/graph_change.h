#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace antpath {

/// An edge as the pair of its nodes' numbers, the lower first.
using NodePair = std::pair<uint32_t, uint32_t>;

/// What one edit of an EditableGraph did to its graph, for those that keep something per node
/// or per edge (a colony's pheromone) and carry it over.
struct GraphChange {
  static constexpr uint32_t kGone = UINT32_MAX;

  /// For every node before the edit, by its number then, its number after it, or kGone. Nodes
  /// that stay keep their order. A node stays while the same corner of the same obstacle makes
  /// it: the corners of a moved obstacle are new nodes, and so is a corner that makes a node at
  /// a point in place of another obstacle's. The start and the goal stay the last two nodes,
  /// also when moved.
  std::vector<uint32_t> oldToNew;
  /// The nodes that left, by their numbers before the edit, ascending.
  std::vector<uint32_t> removedNodes;
  /// The nodes that came, by their numbers after the edit, ascending.
  std::vector<uint32_t> addedNodes;
  /// The edges that left, in the numbers before the edit, and those that came, in the numbers
  /// after it, each ascending. An edge at a moved start or goal has a new length: it leaves and,
  /// where the pair is still joined, comes again.
  std::vector<NodePair> removedEdges, addedEdges;
  /// The length of the shortest start-goal walk after the edit, as ShortestStartGoalDistance
  /// gives it on the graph; none when no walk reaches the goal.
  std::optional<double> optimum;
};

}  // namespace antpath

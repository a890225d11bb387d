#pragma once

#include <cstdint>
#include <vector>

#include "search/edge_list.h"

class tYard;

namespace antpath {

/// A colony's pheromone and best walk on the graph of a changed scene, the nodes of the two
/// graphs matched by their coordinates.
struct CarriedGraph {
  /// By edge of the new graph: the value of the same edge before, or `fresh` for a new edge.
  std::vector<float> pheromone;
  /// By node of the new graph: it is new, or has gained or lost an edge.
  std::vector<bool> touched;
  /// The best walk in the new graph's node indices; empty when it lost a node or an edge, or no
  /// longer joins the start to the goal.
  std::vector<uint32_t> bestWalk;
};

/// Carries `pheromone` (by edge of `beforeEdges`) and `bestWalk` (node indices of `before`) onto
/// the graph `after` with its edges `afterEdges`.
CarriedGraph CarryOnto(const tYard& before, const EdgeList& beforeEdges,
                       const std::vector<float>& pheromone, const std::vector<uint32_t>& bestWalk,
                       const tYard& after, const EdgeList& afterEdges, float fresh);

}  // namespace antpath

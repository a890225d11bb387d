#pragma once

#include <cstdint>
#include <vector>

#include "search/edge_list.h"
#include "search/pheromone_trails.h"

namespace antpath {

/// The roulette shares of the edges of every node of a variant colony, each w / W x 100, w the
/// edge's transition weight and W the sum of the weights of all the node's edges (every share 0
/// when W is 0). A node's shares are worked out when an ant first chooses there after the
/// pheromone of its edges changed, and kept until it changes again. Refers to the edges and
/// the trails.
class NodeShares {
 public:
  NodeShares(const EdgeList& edges, const PheromoneTrails& trails);

  /// The shares of the node's edges as the trails stand now, in slot order: the first is that
  /// of the slot edges.First(node).
  const float* At(uint16_t node) {
    if (keptAt[node] != trails.Stamp(node)) WorkOut(node);
    return shares.data() + edges.First(node);
  }

 private:
  void WorkOut(uint16_t node);

  const EdgeList& edges;
  const PheromoneTrails& trails;
  std::vector<uint32_t> keptAt;  ///< by node: the trails' stamp its shares follow; 0 for none
  std::vector<float> shares;     ///< by slot
};

}  // namespace antpath

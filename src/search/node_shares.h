#pragma once

#include <cstdint>
#include <vector>

#include "search/edge_list.h"
#include "search/pheromone_trails.h"

namespace antpath {

/// The roulette shares of the edges of every node of a variant colony, each w / W x 100, w the
/// edge's transition weight and W the sum of the weights of all the node's edges (every share 0
/// when W is 0), and, when asked for, the node's leaders: its first kLeaders candidates in
/// descending weight. A node's shares are worked out when an ant first chooses there after the
/// pheromone of its edges changed, and kept until it changes again. Refers to the edges and
/// the trails.
class NodeShares {
 public:
  static constexpr uint32_t kLeaders = 4;
  static constexpr uint32_t kNoLeader = UINT32_MAX;

  NodeShares(const EdgeList& edges, const PheromoneTrails& trails, bool keepLeaders);

  /// The shares of the node's edges as the trails stand now, in slot order: the first is that
  /// of the slot edges.First(node).
  const float* At(uint32_t node) {
    Follow(node);
    return shares.data() + edges.First(node);
  }
  /// The places from edges.First(node) on of the node's kLeaders candidates of the largest
  /// weight as the trails stand now, the largest first and the first of equal ones before the
  /// others, kNoLeader after the last; only when kept.
  const uint32_t* Leaders(uint32_t node) {
    Follow(node);
    return leaders.data() + size_t{node} * kLeaders;
  }

 private:
  void Follow(uint32_t node) {
    if (keptAt[node] != trails.Stamp(node)) WorkOut(node);
  }
  void WorkOut(uint32_t node);
  void FindLeaders(uint32_t node);

  const EdgeList& edges;
  const PheromoneTrails& trails;
  bool keepLeaders;
  std::vector<uint32_t> keptAt;   ///< by node: the trails' stamp its shares follow; 0 for none
  std::vector<float> shares;      ///< by slot
  std::vector<uint32_t> leaders;  ///< kLeaders by node
};

}  // namespace antpath

#pragma once

#include <bit>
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
  /// Two: with more, the work of finding them for every node an ant reaches after the pheromone
  /// changed outweighs the moves that find all of them on the walk (FarGapExactShortest).
  static constexpr uint32_t kLeaders = 2;
  static constexpr uint32_t kNoLeader = UINT32_MAX;

  NodeShares(const EdgeList& edges, const PheromoneTrails& trails, bool keepLeaders);

  /// A key of 64 bits that orders the candidates of a node as the ants rank them: by transition
  /// weight, and of equal weights the earlier place first. The weight's bits stand above, as the
  /// bits of a float at or above 0 ascend with its value (no weight is below 0; -0 counts as 0),
  /// and the place inverted below. A weight that is not a number gives 0, below every other
  /// key: such a candidate is never the largest. Integers, unlike floats, come to their maximum
  /// without a branch and in any order.
  static uint64_t CandidateKey(float weight, uint32_t place) {
    const uint64_t key = uint64_t{std::bit_cast<uint32_t>(weight + 0.0f)} << 32 | ~place;
    return weight >= 0 ? key : 0;
  }
  /// The place a key other than 0 was made from.
  static uint32_t PlaceOfKey(uint64_t key) { return ~static_cast<uint32_t>(key); }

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

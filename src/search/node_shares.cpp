#include "search/node_shares.h"

namespace antpath {

NodeShares::NodeShares(const EdgeList& edges, const PheromoneTrails& trails, bool keepLeaders)
    : edges(edges),
      trails(trails),
      keepLeaders(keepLeaders),
      keptAt(edges.NodeCount(), 0),
      shares(edges.SlotCount()),
      leaders(keepLeaders ? size_t{edges.NodeCount()} * kLeaders : 0) {}

void NodeShares::WorkOut(uint32_t node) {
  const uint32_t first = edges.First(node), end = edges.First(node + 1u);
  float total = 0;
  for (uint32_t slot = first; slot < end; ++slot) total += trails.Weight(slot);
  for (uint32_t slot = first; slot < end; ++slot)
    shares[slot] = total != 0 ? trails.Weight(slot) / total * 100 : 0;
  if (keepLeaders) FindLeaders(node);
  keptAt[node] = trails.Stamp(node);
}

// Every key passes down the ones kept, largest first, each place keeping the larger of the two
// and passing on the smaller: the places end with the largest keys in descending order. The
// exchange is written with a mask, as a compiler turns a minimum and a maximum back into a
// branch, which the weights' order would mispredict.
void NodeShares::FindLeaders(uint32_t node) {
  const uint32_t first = edges.First(node), end = edges.First(node + 1u);
  uint64_t kept[kLeaders] = {};
  for (uint32_t slot = first; slot < end; ++slot) {
    uint64_t key = CandidateKey(trails.Weight(slot), slot - first);
    for (uint64_t& place : kept) {
      const uint64_t exchange = (place ^ key) & (uint64_t{0} - uint64_t{key > place});
      place ^= exchange;
      key ^= exchange;
    }
  }
  uint32_t* place = leaders.data() + size_t{node} * kLeaders;
  for (uint32_t k = 0; k < kLeaders; ++k) place[k] = kept[k] == 0 ? kNoLeader : PlaceOfKey(kept[k]);
}

}  // namespace antpath

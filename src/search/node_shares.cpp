#include "search/node_shares.h"

#include <algorithm>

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

// An insertion into the few places kept: a weight moves up past the smaller ones only, so the
// first of equal weights stays first.
void NodeShares::FindLeaders(uint32_t node) {
  const uint32_t first = edges.First(node), end = edges.First(node + 1u);
  uint32_t* place = leaders.data() + size_t{node} * kLeaders;
  std::fill(place, place + kLeaders, kNoLeader);
  float weight[kLeaders];
  uint32_t kept = 0;
  for (uint32_t slot = first; slot < end; ++slot) {
    const float w = trails.Weight(slot);
    if (kept == kLeaders && !(w > weight[kLeaders - 1])) continue;
    uint32_t k = kept < kLeaders ? kept++ : kLeaders - 1;
    for (; k > 0 && w > weight[k - 1]; --k) {
      weight[k] = weight[k - 1];
      place[k] = place[k - 1];
    }
    weight[k] = w;
    place[k] = static_cast<uint32_t>(slot - first);
  }
}

}  // namespace antpath

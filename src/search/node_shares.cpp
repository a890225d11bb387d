#include "search/node_shares.h"

namespace antpath {

NodeShares::NodeShares(const EdgeList& edges, const PheromoneTrails& trails)
    : edges(edges), trails(trails), keptAt(edges.NodeCount(), 0), shares(edges.SlotCount()) {}

void NodeShares::WorkOut(uint16_t node) {
  const uint32_t first = edges.First(node), end = edges.First(node + 1u);
  float total = 0;
  for (uint32_t slot = first; slot < end; ++slot) total += trails.Weight(slot);
  for (uint32_t slot = first; slot < end; ++slot)
    shares[slot] = total != 0 ? trails.Weight(slot) / total * 100 : 0;
  keptAt[node] = trails.Stamp(node);
}

}  // namespace antpath

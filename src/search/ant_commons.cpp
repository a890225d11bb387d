#include "search/ant_commons.h"

#include "search/yard.h"

namespace antpath {

AntCommons::AntCommons(std::shared_ptr<const EdgeList> edges)
    : weights(edges->SlotCount()),
      candidates(edges->MaxDegree()),
      shares(edges->MaxDegree()),
      ends(edges->MaxDegree()),
      edges(std::move(edges)),
      kept(false),
      pheromone(this->edges->SlotCount()) {}

AntCommons::AntCommons(std::shared_ptr<const EdgeList> edges, const tYard& yard)
    : AntCommons(std::move(edges)) {
  for (uint16_t node = 0; node < yard.nodeCount; ++node) ReadFrom(node, yard);
  kept = true;
}

// The slots of a node lie side by side; the yard's row holds the node's entries far apart.
const float* AntCommons::ReadFrom(uint16_t node, const tYard& yard) {
  const float* row = yard.pheromone[node].data();
  const uint16_t* to = edges->ToData();
  for (uint32_t slot = edges->First(node), end = edges->First(node + 1); slot < end; ++slot)
    pheromone[slot] = row[to[slot]];
  return pheromone.data() + edges->First(node);
}

void AntCommons::Laid(uint16_t a, uint16_t b, float value) {
  if (!kept) return;
  if (const uint32_t slot = edges->SlotOf(a, b); slot != EdgeList::kNoSlot) pheromone[slot] = value;
}

}  // namespace antpath

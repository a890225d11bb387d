#include "search/ant_commons.h"

#include <cassert>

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

AntCommons::AntCommons(std::shared_ptr<const EdgeList> edges, std::vector<float> pheromone)
    : AntCommons(std::move(edges)) {
  assert(pheromone.size() == this->pheromone.size());
  this->pheromone = std::move(pheromone);
  kept = true;
}

// A kept edge is found by its slot; an entry of the yard's matrix that is no edge of the list
// is changed in the matrix alone.
void AntCommons::Lay(uint16_t from, uint16_t to, float amount, tYard& yard) {
  const uint32_t slot = kept ? edges->SlotOf(from, to) : EdgeList::kNoSlot;
  if (slot == EdgeList::kNoSlot) {
    if (yard.pheromone.empty()) return;
    float& entry = yard.pheromone[from][to];
    if (entry > 0) entry += amount;
    return;
  }
  if (!(pheromone[slot] > 0)) return;
  pheromone[slot] += amount;
  if (!yard.pheromone.empty()) yard.pheromone[from][to] = pheromone[slot];
}

}  // namespace antpath

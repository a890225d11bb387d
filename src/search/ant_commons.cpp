#include "search/ant_commons.h"

#include <algorithm>
#include <cassert>

#include "search/yard.h"

namespace antpath {

AntCommons::AntCommons(std::shared_ptr<const EdgeList> edges)
    : shares(edges->MaxDegree()),
      ends(edges->MaxDegree()),
      edges(std::move(edges)),
      kept(false),
      pheromone(this->edges->SlotCount()),
      weights(this->edges->SlotCount()),
      choices(this->edges->NodeCount()),
      choiceKept(this->edges->NodeCount(), 0),
      candidateSlots(this->edges->SlotCount()),
      candidateNodes(this->edges->SlotCount()),
      candidateShares(this->edges->SlotCount()) {}

AntCommons::AntCommons(std::shared_ptr<const EdgeList> edges, std::vector<float> pheromone)
    : AntCommons(std::move(edges)) {
  assert(pheromone.size() == this->pheromone.size());
  this->pheromone = std::move(pheromone);
  kept = true;
}

// A kept edge is found by its slot; an entry of the yard's matrix that is no edge of the list
// is changed in the matrix alone.
void AntCommons::Lay(uint32_t from, uint32_t to, float amount, tYard& yard) {
  const uint32_t slot = kept ? edges->SlotOf(from, to) : EdgeList::kNoSlot;
  if (slot == EdgeList::kNoSlot) {
    if (yard.pheromone.empty()) return;
    float& entry = yard.pheromone[from][to];
    if (entry > 0) entry += amount;
    return;
  }
  if (!(pheromone[slot] > 0)) return;
  pheromone[slot] += amount;
  choiceKept[from] = 0;
  if (!yard.pheromone.empty()) yard.pheromone[from][to] = pheromone[slot];
}

void AntCommons::Forget(float alpha) {
  choiceAlpha = alpha;
  weights.UseAlpha(alpha);
  std::fill(choiceKept.begin(), choiceKept.end(), 0);
}

void AntCommons::WorkOut(uint32_t node, const tYard& yard) {
  if (!kept) edges->ReadPheromone(node, yard, pheromone);
  const uint32_t first = edges->First(node);
  uint32_t count = 0;
  float total = 0;
  for (uint32_t slot = first, end = edges->First(node + 1); slot < end; ++slot) {
    const float tau = pheromone[slot];
    if (!(tau > 0)) continue;
    const float weight = weights.Weight(slot, tau, edges->Desirability(slot));
    total += weight;
    candidateSlots[first + count] = slot;
    candidateNodes[first + count] = edges->To(slot);
    candidateShares[first + count] = weight;
    ++count;
  }
  // With a total of 0 every weight is 0; a total that is no number (an infinite power times a
  // desirability of 0) makes every share no number, none above 0. Both are dead ends.
  if (!(total > 0)) count = 0;
  for (uint32_t j = first; j < first + count; ++j) {
    candidateShares[j] = candidateShares[j] / total * 100;
    assert(!(candidateShares[j] < 0));  // desirability and pheromone are never negative
  }
  choices[node] = {first, count};
  choiceKept[node] = 1;
}

}  // namespace antpath

#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace antpath {

/// The transition weights pheromone^alpha * desirability of one colony, one per slot of its edge
/// list (search/edge_list.h), shared by all its ants. Each weight is kept with the pheromone
/// value it was computed from and is computed again when the pheromone entry differs, so only
/// the edges whose pheromone changed (by a deposit, or by anyone) cost a power; all weights are
/// forgotten when alpha changes.
class EdgeWeights {
 public:
  explicit EdgeWeights(uint32_t slotCount) : entries(slotCount) {}

  /// Forgets every weight unless alpha is the one the weights were computed with.
  void UseAlpha(float newAlpha) {
    if (newAlpha == alpha) return;
    alpha = newAlpha;
    for (Slot& slot : entries) slot = {};
  }

  /// The weight of the slot for the edge's current pheromone entry.
  float Weight(uint32_t slot, float pheromone, float desirability) {
    const Slot& cached = entries[slot];
    if (cached.pheromone == pheromone) return cached.weight;
    return Compute(slot, pheromone, desirability);
  }

 private:
  /// Kept out of the loops that read weights, which then need no call.
  [[gnu::noinline]] float Compute(uint32_t slot, float pheromone, float desirability) {
    entries[slot] = {pheromone, std::pow(pheromone, alpha) * desirability};
    return entries[slot].weight;
  }

  struct Slot {
    float pheromone = 0;  ///< 0 until computed: no edge has pheromone 0
    float weight = 0;
  };

  float alpha = 0;
  std::vector<Slot> entries;
};

}  // namespace antpath

#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

class tYard;

namespace antpath {

/// The transition weight of an edge, pheromone^alpha * desirability, kept with the pheromone
/// value it was computed from.
struct CachedWeight {
  float pheromone = 0;  ///< 0 until computed: no edge has pheromone 0
  float weight = 0;
};

/// The transition weights of one ant, per edge of the yard's graph. A weight is computed again
/// whenever the pheromone entry differs from the value it came from, and all weights are
/// forgotten when alpha changes, so they never go stale whoever changes the matrix. The yard's
/// desirability and neighbour lists must not change once weights are read. A node's row is made on
/// its first use: one entry per neighbour.
class EdgeWeights {
 public:
  explicit EdgeWeights(const tYard* yard);

  /// Forgets every weight unless alpha is the one the weights were computed with.
  void UseAlpha(float alpha);

  /// The entries for yard->neighbours[node], in that order.
  CachedWeight* Row(uint16_t node);

  /// The weight for the current pheromone entry of the edge.
  float Weight(CachedWeight& cached, float pheromone, float desirability) const {
    if (cached.pheromone != pheromone) cached = {pheromone, Compute(pheromone, desirability)};
    return cached.weight;
  }

 private:
  float Compute(float pheromone, float desirability) const {
    return std::pow(pheromone, alpha) * desirability;
  }

  const tYard* yard;
  float alpha = 0;
  std::vector<std::vector<CachedWeight>> rows;  ///< by node index; empty until first used
};

}  // namespace antpath

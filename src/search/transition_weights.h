#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "search/colony_variant.h"
#include "search/edge_list.h"

class tYard;

namespace antpath {

/// The transition weight of every edge of a variant colony: pheromone^alpha x desirability,
/// the desirability by the heuristic, raised to beta. A weight is kept with the pheromone value
/// it came from and computed again only when the edge's value differs.
class TransitionWeights {
 public:
  /// The edges of a prepared graph (PrepareGraph): the edge heuristic is its desirability,
  /// which already carries beta. A move of length 0 has desirability 0, as in the graph. Reads
  /// the nodes of the yard, not its matrices.
  TransitionWeights(const tYard& yard, const EdgeList& edges, Heuristic heuristic, float alpha,
                    float beta);

  float Desirability(uint32_t edge) const { return desirability[edge]; }

  /// The weight of the edge for its current pheromone value.
  float Weight(uint32_t edge, float pheromone) {
    if (cachedPheromone[edge] != pheromone) {
      cachedPheromone[edge] = pheromone;
      weight[edge] = std::pow(pheromone, alpha) * desirability[edge];
    }
    return weight[edge];
  }

 private:
  float alpha;
  std::vector<float> desirability;
  std::vector<float> cachedPheromone;  ///< 0 until computed: no edge holds pheromone 0
  std::vector<float> weight;
};

}  // namespace antpath

#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "search/colony_variant.h"
#include "search/edge_list.h"

class tYard;

namespace antpath {

/// The transition weight of an edge of a variant colony: pheromone^alpha x desirability, the
/// desirability by the heuristic, raised to beta.
class TransitionWeights {
 public:
  /// The edges of a prepared graph (PrepareGraph): the edge heuristic is its desirability,
  /// which already carries beta. A move of length 0 has desirability 0, as in the graph. Reads
  /// the nodes of the yard, not its matrices.
  TransitionWeights(const tYard& yard, const EdgeList& edges, Heuristic heuristic, float alpha,
                    float beta);

  float Alpha() const { return alpha; }
  float Desirability(uint32_t edge) const { return desirability[edge]; }
  /// Every edge's desirability, in edge order.
  const float* Desirabilities() const { return desirability.data(); }
  /// The weight of the edge for that pheromone value.
  float Of(uint32_t edge, float pheromone) const {
    return std::pow(pheromone, alpha) * desirability[edge];
  }

 private:
  float alpha;
  std::vector<float> desirability;
};

}  // namespace antpath

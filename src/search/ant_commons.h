#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "search/edge_list.h"
#include "search/edge_weights.h"

class tYard;

namespace antpath {

/// What the ants of one colony share; they use it one at a time, on one thread: the edges they
/// walk, the pheromone and the weights of those edges, and the scratch of a choice, sized once
/// for the largest degree so that no step allocates.
class AntCommons {
 public:
  /// For ants that read the yard's pheromone at every choice, whoever changes it.
  explicit AntCommons(std::shared_ptr<const EdgeList> edges);
  /// For a colony whose ants are the only writers of the pheromone while they walk: the
  /// pheromone of every edge, in slot order, starts as `pheromone` and is kept here; the ants'
  /// deposits change it here and, where the yard has a pheromone matrix, there too.
  AntCommons(std::shared_ptr<const EdgeList> edges, std::vector<float> pheromone);

  const EdgeList& Edges() const { return *edges; }
  /// The pheromone of every edge by slot, of the edges from `node` as it is now.
  const float* PheromoneBySlot(uint16_t node, const tYard& yard) {
    if (!kept) edges->ReadPheromone(node, yard, pheromone);
    return pheromone.data();
  }
  /// Adds `amount` to the pheromone from one node to the other, unless it is 0.
  void Lay(uint16_t from, uint16_t to, float amount, tYard& yard);
  /// The pheromone of every edge, in slot order, of a colony that keeps it.
  const std::vector<float>& Pheromone() const { return pheromone; }

  EdgeWeights weights;
  // A choice's candidates (edge slots of the current node with pheromone above 0, in slot
  // order), their weights (0 for a visited one) and then their shares, and the running sums of
  // the shares: the draws strictly between the sum before a candidate and its own end choose it.
  std::vector<uint32_t> candidates;
  std::vector<float> shares;
  std::vector<float> ends;

 private:
  std::shared_ptr<const EdgeList> edges;
  bool kept;                     ///< pheromone holds every edge's value between the choices
  std::vector<float> pheromone;  ///< by slot
};

}  // namespace antpath

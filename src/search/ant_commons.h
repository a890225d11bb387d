#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "search/edge_list.h"
#include "search/edge_weights.h"

class tYard;

namespace antpath {

/// What a choice at one node takes from the pheromone, before the walking ant's visited marks:
/// its candidates, the node's edges with pheromone above 0 in slot order, each with its share
/// weight / total x 100 (total: the sum of all candidates' weights), kept from position `first`
/// on in AntCommons' candidate arrays. A candidate leading to a visited node gets 0 instead.
struct NodeChoice {
  uint32_t first = 0;
  uint32_t count = 0;  ///< 0 also when the total is 0 or no number: a dead end
};

/// What the ants of one colony share; they use it one at a time, on one thread: the edges they
/// walk, the pheromone and the weights of those edges, each node's choice as the pheromone
/// stands, and the scratch of a choice, sized once for the largest degree so that no step
/// allocates.
class AntCommons {
 public:
  /// For ants that read the yard's pheromone at every choice, whoever changes it.
  explicit AntCommons(std::shared_ptr<const EdgeList> edges);
  /// For a colony whose ants are the only writers of the pheromone while they walk: the
  /// pheromone of every edge, in slot order, starts as `pheromone` and is kept here; the ants'
  /// deposits change it here and, where the yard has a pheromone matrix, there too. A node's
  /// choice is then worked out once and kept until a deposit changes its edges.
  AntCommons(std::shared_ptr<const EdgeList> edges, std::vector<float> pheromone);

  const EdgeList& Edges() const { return *edges; }
  /// The choice at `node` for ants of the given alpha, with the pheromone as it is now.
  const NodeChoice& ChoiceAt(uint32_t node, float alpha, const tYard& yard) {
    if (alpha != choiceAlpha) Forget(alpha);
    if (!kept || !choiceKept[node]) WorkOut(node, yard);
    return choices[node];
  }
  /// The candidates' edge slots, the nodes they lead to and their shares, by position.
  const uint32_t* CandidateSlots() const { return candidateSlots.data(); }
  const uint32_t* CandidateNodes() const { return candidateNodes.data(); }
  const float* CandidateShares() const { return candidateShares.data(); }
  /// Adds `amount` to the pheromone from one node to the other, unless it is 0.
  void Lay(uint32_t from, uint32_t to, float amount, tYard& yard);
  /// The pheromone of every edge, in slot order, of a colony that keeps it.
  const std::vector<float>& Pheromone() const { return pheromone; }

  // A choice's shares, 0 for a visited candidate, and their running sums:
  // the draws strictly between the sum before a candidate and its own end choose it.
  std::vector<float> shares;
  std::vector<float> ends;

 private:
  void Forget(float alpha);
  void WorkOut(uint32_t node, const tYard& yard);

  std::shared_ptr<const EdgeList> edges;
  bool kept;                     ///< pheromone holds every edge's value between the choices
  std::vector<float> pheromone;  ///< by slot
  EdgeWeights weights;
  float choiceAlpha = 0;
  std::vector<NodeChoice> choices;  ///< by node
  std::vector<uint8_t> choiceKept;  ///< by node: 1 while its choice follows the kept pheromone
  std::vector<uint32_t> candidateSlots;
  std::vector<uint32_t> candidateNodes;
  std::vector<float> candidateShares;
};

}  // namespace antpath

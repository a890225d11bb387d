#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "search/edge_list.h"
#include "search/edge_weights.h"

namespace antpath {

/// What the ants of one colony share; they use it one at a time, on one thread: the edges they
/// walk, the weights of those edges, and the scratch of a choice, sized once for the largest
/// degree so that no step allocates.
struct AntCommons {
  explicit AntCommons(std::shared_ptr<const EdgeList> edges)
      : edges(std::move(edges)),
        weights(this->edges->SlotCount()),
        candidates(this->edges->MaxDegree()),
        shares(this->edges->MaxDegree()),
        ends(this->edges->MaxDegree()) {}

  std::shared_ptr<const EdgeList> edges;
  EdgeWeights weights;
  // A choice's candidates (edge slots of the current node with pheromone above 0, in slot
  // order), their weights (0 for a visited one) and then their shares, and the running sums of
  // the shares: the draws strictly between the sum before a candidate and its own end choose it.
  std::vector<uint32_t> candidates;
  std::vector<float> shares;
  std::vector<float> ends;
};

}  // namespace antpath

#pragma once

#include <vector>

#include "search/colony_variant.h"
#include "search/edge_list.h"

class tYard;

namespace antpath {

/// Applies the colony's reaction to a change to `pheromone`, a value for every edge of `edges`,
/// the edge list of `graph`: `touched` by node as CarriedGraph gives it, `start` the value a
/// restart puts on every edge.
void RepairAfterChange(ChangeReaction reaction, const tYard& graph, const EdgeList& edges,
                       const std::vector<bool>& touched, float start,
                       std::vector<float>& pheromone);

}  // namespace antpath

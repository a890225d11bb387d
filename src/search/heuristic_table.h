#pragma once

#include <vector>

#include "search/colony_variant.h"

class tYard;

namespace antpath {

/// The desirability of every edge by the heuristic, raised to beta: row i holds one entry per
/// node of yard.neighbours[i], in that order. The yard's graph must be prepared (PrepareGraph):
/// the edge heuristic is its desirability, which already carries beta. A zero-length move has
/// desirability 0, as in the graph.
std::vector<std::vector<float>> HeuristicTable(const tYard& yard, Heuristic heuristic, float beta);

}  // namespace antpath

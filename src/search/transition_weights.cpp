#include "search/transition_weights.h"

#include <cmath>

#include "search/yard.h"

namespace antpath {

namespace {

double StraightLine(const tNode& a, const tNode& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

/// (1 / (d(i, j) + d(j, goal)))^beta for a move of positive length d(i, j) to j.
float TowardsGoal(const tYard& yard, float length, uint32_t j, float beta) {
  const tNode& goal = *yard.nodes[yard.nodeCount - 1];
  const double detour = length + StraightLine(*yard.nodes[j], goal);
  return std::pow(static_cast<float>(1 / detour), beta);
}

}  // namespace

TransitionWeights::TransitionWeights(const tYard& yard, const EdgeList& edges, Heuristic heuristic,
                                     float alpha, float beta)
    : alpha(alpha) {
  desirability.reserve(edges.SlotCount());
  for (uint32_t e = 0; e < edges.SlotCount(); ++e) {
    const float length = edges.StepLength(e);  // as long both ways
    const bool towardsGoal = heuristic == Heuristic::kGoal && length > 0;
    desirability.push_back(towardsGoal ? TowardsGoal(yard, length, edges.To(e), beta)
                                       : edges.Desirability(e));
  }
}

}  // namespace antpath

/*
 * Computes one desirability per edge slot at construction, so that weighing an edge later takes
 * only the pheromone's power and a product. Values are appended in slot order, which makes the
 * edge number the index.
 */
#include "search/transition_weights.h"

#include <cmath>

#include "search/yard.h"

namespace antpath {

namespace {

double StraightLine(const tNode& a, const tNode& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

/// (1 / (d(i, j) + d(j, goal)))^beta for a move of positive length d(i, j) to j, `toGoal` being
/// d(j, goal).
float TowardsGoal(float length, double toGoal, float beta) {
  // With length 3, 5 left to the goal and beta 2, the result is (1/8)^2 = 0.015625.
  const double detour = length + toGoal;
  return std::pow(static_cast<float>(1 / detour), beta);
}

}  // namespace

TransitionWeights::TransitionWeights(const tYard& yard, const EdgeList& edges, Heuristic heuristic,
                                     float alpha, float beta)
    : alpha(alpha) {
  desirability.reserve(edges.SlotCount());
  if (heuristic != Heuristic::kGoal) {
    for (uint32_t e = 0; e < edges.SlotCount(); ++e) desirability.push_back(edges.Desirability(e));
    return;
  }
  const tNode& goal = *yard.nodes[yard.nodeCount - 1];
  std::vector<double> toGoal(yard.nodeCount);
  // Worked out once per node, since many edges can lead to the same one.
  for (uint32_t j = 0; j < yard.nodeCount; ++j) toGoal[j] = StraightLine(*yard.nodes[j], goal);
  for (uint32_t e = 0; e < edges.SlotCount(); ++e) {
    const float length = edges.StepLength(e);  // as long both ways
    // A zero-length move onto the goal would make the detour 0 and divide by it, so such edges
    // take the list's own value.
    desirability.push_back(length > 0 ? TowardsGoal(length, toGoal[edges.To(e)], beta)
                                      : edges.Desirability(e));
  }
}

}  // namespace antpath

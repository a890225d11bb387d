#include "search/transition_weights.h"

#include <cmath>

#include "search/yard.h"

namespace antpath {

namespace {

double StraightLine(const tNode& a, const tNode& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

/// (1 / (d(i, j) + d(j, goal)))^beta for a move of positive length.
float TowardsGoal(const tYard& yard, uint16_t i, uint16_t j, float beta) {
  const tNode& goal = *yard.nodes[yard.nodeCount - 1];
  const double detour = yard.distance[i][j] + StraightLine(*yard.nodes[j], goal);
  return std::pow(static_cast<float>(1 / detour), beta);
}

}  // namespace

TransitionWeights::TransitionWeights(const tYard& yard, const EdgeList& edges, Heuristic heuristic,
                                     float alpha, float beta)
    : alpha(alpha), cachedPheromone(edges.Count(), 0), weight(edges.Count(), 0) {
  desirability.reserve(edges.Count());
  for (uint16_t i = 0; i < yard.nodeCount; ++i) {
    for (size_t e = edges.First(i); e < edges.End(i); ++e) {
      const uint16_t j = edges.To(e);
      const bool towardsGoal = heuristic == Heuristic::kGoal && yard.distance[i][j] > 0;
      desirability.push_back(towardsGoal ? TowardsGoal(yard, i, j, beta) : yard.desirability[i][j]);
    }
  }
}

}  // namespace antpath

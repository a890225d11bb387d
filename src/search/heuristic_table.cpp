/*
 * Builds a table of edge desirabilities shaped like the yard's neighbour lists, either copied from
 * the graph or worked out from the length of the way to the goal over each neighbour.
 */
#include "search/heuristic_table.h"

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
  // Positive even when j is the goal, as the caller passes only moves longer than 0. With a move
  // of 3, 1 left to the goal and beta 2, the result is (1/4)^2 = 0.0625.
  const double detour = yard.distance[i][j] + StraightLine(*yard.nodes[j], goal);
  return std::pow(static_cast<float>(1 / detour), beta);
}

}  // namespace

std::vector<std::vector<float>> HeuristicTable(const tYard& yard, Heuristic heuristic, float beta) {
  std::vector<std::vector<float>> table(yard.nodeCount);
  for (uint16_t i = 0; i < yard.nodeCount; ++i) {
    for (const uint16_t j : yard.neighbours[i]) {
      const bool towardsGoal = heuristic == Heuristic::kGoal && yard.distance[i][j] > 0;
      table[i].push_back(towardsGoal ? TowardsGoal(yard, i, j, beta) : yard.desirability[i][j]);
    }
  }
  return table;
}

}  // namespace antpath

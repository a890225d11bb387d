#pragma once

#include <cstdint>

namespace antpath {

/// Which walks lay pheromone at the end of a cycle, each by the run's deposit strategy.
enum class DepositRule : uint8_t {
  kArrivals,       ///< every ant that arrived in the cycle
  kBestSoFar,      ///< the best walk of the run so far
  kIterationBest,  ///< the shortest arrival of the cycle
};

/// The desirability of moving from node i to its neighbour j, raised to beta.
enum class Heuristic : uint8_t {
  kEdge,  ///< the graph's own desirability, 1 / d(i, j) with d rounded to a whole number above 1
  kGoal,  ///< 1 / (d(i, j) + d(j, goal)): also how much closer to the goal j is
};

/// When the walking phase of a cycle ends.
enum class WalkRule : uint8_t {
  kFirstArrival,  ///< as soon as one ant arrives; an ant at a dead end starts again
  kAll,           ///< once every ant has arrived or stands at a dead end
};

/// A colony: the rule's loop with each of its components set. The default value is the rule
/// itself; every other setting is a departure from it. Nothing here may look at the shortest
/// path: components use straight-line distances, the graph's edges and the ants' own walks.
struct ColonyVariant {
  DepositRule deposit = DepositRule::kArrivals;
  float persistence = 1;  ///< rho in (0, 1]: every pheromone value is multiplied by it per cycle
  bool maxMinBounds = false;  ///< pheromone kept within [tauMin, tauMax], starting at tauMax
  float minRatio = 0.01f;     ///< tauMin / tauMax under the bounds, in (0, 1]
  Heuristic heuristic = Heuristic::kEdge;
  WalkRule walk = WalkRule::kFirstArrival;
  float q0 = 0;  ///< [0, 1]: the chance of taking the best-weighted candidate without a roulette
  bool shortcut = false;      ///< local search: the shortest way over the walk's own nodes
  bool replaceNodes = false;  ///< local search: an inner node swapped for a shorter detour
  /// Cycles in a row without a shorter best walk before all pheromone is reset; 0 never.
  uint16_t restartAfter = 0;

  bool operator==(const ColonyVariant&) const = default;
};

}  // namespace antpath

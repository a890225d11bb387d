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
  kFirstArrival,  ///< as soon as one ant arrives
  kAll,           ///< once every ant has arrived or stands at a dead end
};

/// What an ant does at a dead end, a node without an unvisited neighbour.
enum class DeadEnd : uint8_t {
  /// Its walk ends there: under kFirstArrival it starts again from the start, under kAll it
  /// stands until the next cycle.
  kEnd,
  /// It steps back to the node before on its walk, the dead end dropped from the walk and closed
  /// to it until the cycle ends, and chooses again there: a depth-first search that arrives
  /// whenever the goal can be reached. Back at the start without a move it stands.
  kBack,
  /// As kBack, and the colony learns where its ants met dead ends: at the end of the cycle,
  /// after evaporation and before the deposit, both directions of every edge an ant stepped
  /// back over, but those of the run's best walk, are set to tauMin, so that the next ants
  /// seldom walk into the same dead ends. Under max-min bounds only.
  kLearn,
};

/// What a colony does to its pheromone when its world changes between two cycles, after the
/// edges that still exist have kept theirs and the new ones have taken the start value, where a
/// restart puts every value (1, or tauMax under max-min bounds). A node is touched by a change
/// when it is new, or has gained or lost an edge.
enum class ChangeReaction : uint8_t {
  kKeep,     ///< nothing more
  kRestart,  ///< every edge back to the start value
  /// Every edge moved the share g of the way back to the start value, g falling from 1 at a
  /// touched node to 0 at kEtaRadiusShare of the area's diagonal from the nearest, straight
  /// line; the larger share of an edge's two end nodes.
  kEta,
  /// The same with g = the largest product of pheromone / the largest pheromone along the edges
  /// of a way from a touched node: nodes joined to the change by strong trails forget most.
  kTau,
};

/// The distance at which the eta repair stops reaching, as a share of the area's diagonal.
constexpr float kEtaRadiusShare = 0.1f;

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
  DeadEnd deadEnd = DeadEnd::kEnd;
  float q0 = 0;  ///< [0, 1]: the chance of taking the best-weighted candidate without a roulette
  bool shortcut = false;      ///< local search: the shortest way over the walk's own nodes
  bool replaceNodes = false;  ///< local search: an inner node swapped for a shorter detour
  /// Cycles in a row without a shorter best walk before all pheromone is reset; 0 never.
  uint16_t restartAfter = 0;
  /// (0, 1]: the share of the way back to where it started that a restart moves every value.
  float restartShare = 1;
  ChangeReaction change = ChangeReaction::kKeep;

  bool operator==(const ColonyVariant&) const = default;
};

}  // namespace antpath

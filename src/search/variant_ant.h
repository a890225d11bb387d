#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "search/edge_list.h"
#include "search/node_shares.h"
#include "search/pheromone_trails.h"

class tYard;

namespace antpath {

/// What every ant of a variant colony chooses by: the yard's graph, its edges, their pheromone
/// with the transition weights and the shares they give, the chance q0 of taking the
/// best-weighted candidate outright, and the source of draws. Refers to all but the source.
struct TransitionRule {
  const tYard& yard;
  const EdgeList& edges;
  const PheromoneTrails& trails;
  NodeShares& shares;
  float q0;
  DrawSource random;
};

/// What an ant does at a dead end, a node without an unvisited neighbour.
enum class AtDeadEnd : uint8_t {
  kRestart,   ///< starts again from the start with an empty walk
  kStand,     ///< stands stuck until it is reset
  kStepBack,  ///< goes back to the node before on its walk (DeadEnd::kBack and kLearn)
};

/// One ant of a variant colony. It walks as the rule's ant does: one node per Step, candidates
/// in ascending index, weight pheromone^alpha * desirability, shares in percent of their sum,
/// visited nodes at share 0, the goal taken whenever it is a candidate, and the rule's roulette
/// of whole draws 1..99. With q0 above 0, a draw first decides whether the unvisited candidate
/// of the largest weight (the first of equal ones) is taken instead. At a dead end it does what
/// it is told to. A node it stepped back from stays closed to it, as a visited one, until it is
/// reset.
class VariantAnt {
 public:
  VariantAnt(const TransitionRule& rule, AtDeadEnd atDeadEnd);

  /// Appends the current node to the walk, notices the goal, or moves to the next node; at a
  /// dead end, moves as told to.
  void Step();
  /// Back to the start with an empty walk, neither arrived nor stuck, every node open again.
  void Reset();
  /// Replaces the walk of an arrived ant by another between the same nodes (a local search's
  /// result).
  void ReplaceWalk(const std::vector<uint32_t>& walk, float length);

  bool Arrived() const { return arrived; }
  bool Stuck() const { return stuck; }
  uint32_t Current() const { return current; }
  /// Model units walked since the last reset.
  float Length() const { return length; }
  /// Node indices since the last reset, start first.
  const std::vector<uint32_t>& Walk() const { return walk; }
  /// The edges the ant stepped back over since the last reset, each from the node it went back
  /// to towards the dead end it left, which stays closed to it.
  const std::vector<std::pair<uint32_t, uint32_t>>& SteppedBackOver() const {
    return steppedBackOver;
  }

 private:
  /// The edge to move along, or none at a dead end.
  std::optional<uint32_t> ChooseNext();
  /// The unvisited candidate of the largest weight among the `count` from `firstSlot` on, the
  /// first of equal ones; kNoCandidate when every one is visited.
  uint32_t LargestOpen(uint32_t firstSlot, uint32_t count) const;
  /// The unvisited one of the `count` candidates leading to `to` of the largest `weight`, the
  /// first of equal ones; kNoCandidate when every one is visited.
  uint32_t LargestUnvisited(const float* weight, const uint32_t* to, uint32_t count) const;
  /// The goal's slot, after the draw a roulette would have made.
  uint32_t TakeGoal(uint32_t goalSlot) const;
  /// Drops the dead end, the walk's last node, and goes back to the node before it; stuck at
  /// the start.
  void StepBack();

  const TransitionRule& rule;
  AtDeadEnd atDeadEnd;
  uint32_t start, goal;
  uint32_t current;
  float length = 0;
  bool arrived = false, stuck = false;
  std::vector<uint32_t> walk;
  /// By place on the walk while it walks, for stepping back: the length to it.
  std::vector<float> lengthAt;
  std::vector<std::pair<uint32_t, uint32_t>> steppedBackOver;
  std::vector<uint8_t> visited;  ///< by node index: 1 while the node is on the walk or closed
  // Scratch of ChooseNext, a place per edge of the node: the shares, 0 when visited, and their
  // running sums.
  std::vector<float> shares, ends;
};

}  // namespace antpath

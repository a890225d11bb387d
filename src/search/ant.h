#pragma once

#include <cstdint>
#include <vector>

#include "platform/random.h"
#include "search/edge_weights.h"

class tNode;
class tYard;

/// One ant of the colony: walks the yard's graph from the start towards the goal and lays
/// pheromone on the walk that reached it. Refers to the yard and its nodes without owning them.
/// A choice costs time in proportion to the degree of the current node, not to nodeCount.
class tAnt {
 public:
  /// The yard's graph must be built: its matrices and neighbour lists are read from here on.
  /// The ant draws from `random`, by default the calling thread's source.
  tAnt(tYard* yard, tNode* startNode, tNode* goalNode, uint8_t strategy, float alpha, float beta,
       antpath::RandomSource random = antpath::RandomBelow);

  /// Appends the current node to the walk, notices the goal, or moves on to ChooseNext().
  void Step();
  /// The transition rule: a roulette over the unvisited neighbours; resets the ant at a dead
  /// end and returns the start. When no whole-number draw can fall inside the roulette, one
  /// draw over the positive shares chooses in proportion to them instead.
  tNode* ChooseNext();
  /// Lays pheromone on both directions of every edge of a walk of four or more nodes that
  /// ended on the goal.
  void Deposit();
  /// Back to the start with an empty walk.
  void Reset();

  uint16_t visitedCount = 0;  ///< length of path
  float pathLength = 0;       ///< model units walked since the last reset
  uint8_t strategy;           ///< deposit strategy 1..5
  uint8_t atGoal = 0;
  tYard* yard;
  tNode* current;
  tNode* startNode;
  tNode* goalNode;
  tNode* previous = nullptr;
  float alpha;
  float beta;  ///< kept with the ant; the yard's desirability already carries it
  /// Node indices since the last reset, start first. Read it freely; only Step and Reset
  /// change it, as they keep the visited marks with it.
  std::vector<uint16_t> path;

 private:
  /// The draws strictly between lo and hi choose node; lo is the running sum of the shares
  /// before node, hi the sum with its share.
  struct Interval {
    float lo, hi;
    uint16_t node;
  };

  tNode* Roulette() const;
  tNode* ChooseByShares() const;
  /// One roulette draw: a whole number 1..99 as a float; a 0 is drawn again.
  float DrawNonZero() const;

  antpath::RandomSource random;
  antpath::EdgeWeights weights;
  std::vector<uint8_t> visited;  ///< by node index: 1 while the node is in path
  // Scratch of ChooseNext, kept to spare allocations: the candidates in ascending index, their
  // weights and then their shares, and the roulette's non-empty intervals.
  std::vector<uint16_t> candidates;
  std::vector<float> shares;
  std::vector<Interval> intervals;
};

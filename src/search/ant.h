#pragma once

#include <cstdint>
#include <vector>

class tNode;
class tYard;

/// One ant of the colony: walks the yard's graph from the start towards the goal and lays
/// pheromone on the walk that reached it. Refers to the yard and its nodes without owning them.
class tAnt {
 public:
  tAnt(tYard* yard, tNode* startNode, tNode* goalNode, uint8_t strategy, float alpha, float beta);

  /// Appends the current node to the walk, notices the goal, or moves on to ChooseNext().
  void Step();
  /// The transition rule: a roulette over the unvisited neighbours; resets the ant at a dead
  /// end and returns the start.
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
  std::vector<uint16_t> path;  ///< node indices since the last reset, start first
};

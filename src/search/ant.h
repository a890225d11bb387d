#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/random.h"
#include "search/ant_commons.h"

class tNode;
class tYard;

/// One ant of the colony: walks the yard's graph from the start towards the goal and lays
/// pheromone on the walk that reached it. Refers to the yard and its nodes without owning them.
/// A choice costs time in proportion to the degree of the current node, not to nodeCount.
class tAnt {
 public:
  /// The yard's graph must be built: its neighbour lists, distances and desirabilities are read
  /// here and must not change afterwards; its pheromone is read at every choice, whoever changes
  /// it. The ant draws from `random`, by default the calling thread's source.
  tAnt(tYard* yard, tNode* startNode, tNode* goalNode, uint8_t strategy, float alpha, float beta,
       antpath::DrawSource random = antpath::RandomBelow);
  /// An ant of a colony: it walks the edges of `commons`, which join the yard's nodes, and
  /// shares their pheromone and weights with the other ants of the colony, as `commons` keeps
  /// or reads them; a colony that keeps them needs no neighbour lists nor matrices in the yard.
  tAnt(tYard* yard, tNode* startNode, tNode* goalNode, uint8_t strategy, float alpha, float beta,
       antpath::DrawSource random, std::shared_ptr<antpath::AntCommons> commons);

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

  uint32_t visitedCount = 0;  ///< length of path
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
  std::vector<uint32_t> path;

 private:
  /// Where a choice leads: the node, and the edge slot taken to it (EdgeList::kNoSlot after a
  /// reset).
  struct Choice {
    tNode* node;
    uint32_t slot;
  };

  Choice Choose();
  Choice MoveAlong(uint32_t slot) const;

  antpath::DrawSource random;
  std::shared_ptr<antpath::AntCommons> commons;
  std::vector<uint8_t> visited;  ///< by node index: 1 while the node is in path
};

/*
 * Moves one ant through the graph: each Step records the node the ant stands on, then draws the
 * next from shares that AntCommons works out, with visited nodes masked to 0. The walk grows until
 * it reaches the goal or a dead end sends the ant back to the start. Deposit reads the finished
 * walk, so it has to run before Reset wipes it.
 */
#include "search/ant.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "search/roulette.h"
#include "search/yard.h"

using namespace antpath;

namespace {

// Strategies 1, 2 and 4 ignore the walk's length, while 3 and 5 give shorter walks more. With a
// reference of 75 and a walk of 100, strategy 3 lays 0.75 and strategy 5 lays 1.5.
float DepositAmount(uint8_t strategy, float reference, float pathLength) {
  switch (strategy) {
    case 1:
    case 4:
      return 2;
    case 2:
      return 1;
    case 3:
      return reference / pathLength;
    case 5:
      return 2 * reference / pathLength;
  }
  assert(false && "deposit strategy outside 1..5");
  return 0;
}

}  // namespace

tAnt::tAnt(tYard* yard, tNode* startNode, tNode* goalNode, uint8_t strategy, float alpha,
           float beta, DrawSource random)
    : tAnt(yard, startNode, goalNode, strategy, alpha, beta, std::move(random),
           std::make_shared<AntCommons>(EdgeList::Of(*yard))) {}

tAnt::tAnt(tYard* yard, tNode* startNode, tNode* goalNode, uint8_t strategy, float alpha,
           float beta, DrawSource random, std::shared_ptr<AntCommons> commons)
    : strategy(strategy),
      yard(yard),
      current(startNode),
      startNode(startNode),
      goalNode(goalNode),
      alpha(alpha),
      beta(beta),
      random(std::move(random)),
      commons(std::move(commons)),
      visited(yard->nodeCount, 0) {}

void tAnt::Step() {
  path.push_back(current->index);
  visitedCount = static_cast<uint32_t>(path.size());
  visited[current->index] = 1;
  if (current == goalNode) atGoal = 1;
  if (atGoal == 1) return;
  previous = current;
  const Choice choice = Choose();
  current = choice.node;
  // After a dead end Reset has set previous to null, so no length is looked up for kNoSlot, which
  // names no edge.
  if (previous != nullptr && previous != current)
    pathLength += commons->Edges().StepLength(choice.slot);
}

tNode* tAnt::ChooseNext() {
  return Choose().node;
}

// The choice at the node as the pheromone stands gives every candidate its share; the walk's
// visited marks set those of the visited ones to 0, and the running sums follow.
tAnt::Choice tAnt::Choose() {
  AntCommons& shared = *commons;
  const NodeChoice& at = shared.ChoiceAt(current->index, alpha, *yard);
  const uint32_t* to = shared.CandidateNodes() + at.first;
  const float* openShares = shared.CandidateShares() + at.first;
  float* shares = shared.shares.data();
  float* ends = shared.ends.data();
  // Writes this ant's shares and running sums into the colony's scratch, over those of the choice
  // before; the candidate shares themselves stay as they are.
  const OpenCandidates open =
      MaskVisited(openShares, to, at.count, visited.data(), goalNode->index, shares, ends);
  if (!open.anyPositive) {
    Reset();
    return {startNode, EdgeList::kNoSlot};
  }
  const uint32_t* slots = shared.CandidateSlots() + at.first;
  if (open.goalCandidate != kNoCandidate) {
    DrawNonZero(random);  // the goal takes any draw; the draw is made all the same
    return MoveAlong(slots[open.goalCandidate]);
  }
  return MoveAlong(slots[Spin(shares, ends, at.count, random)]);
}

tAnt::Choice tAnt::MoveAlong(uint32_t slot) const {
  return {yard->nodes[commons->Edges().To(slot)].get(), slot};
}

void tAnt::Deposit() {
  if (current != goalNode || atGoal != 1 || path.size() < 4) return;
  const double dx = static_cast<double>(goalNode->x) - startNode->x;
  const double dy = static_cast<double>(goalNode->y) - startNode->y;
  // One and a half times the straight distance: dx 30 and dy 40 give 1.5 x 50 = 75.
  const float reference = static_cast<float>(1.5 * std::sqrt(dx * dx + dy * dy));
  const float amount = DepositAmount(strategy, reference, pathLength);
  for (size_t i = 1; i < path.size(); ++i) {
    commons->Lay(path[i], path[i - 1], amount, *yard);
    commons->Lay(path[i - 1], path[i], amount, *yard);
  }
}

void tAnt::Reset() {
  current = startNode;
  previous = nullptr;
  // Only nodes in path carry a mark, so this costs the walk's length, not nodeCount; it must come
  // before path.clear().
  for (uint32_t i : path) visited[i] = 0;
  path.clear();
  pathLength = 0;
  visitedCount = 0;
  atGoal = 0;
}

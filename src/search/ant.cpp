#include "search/ant.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

#include "search/yard.h"

using namespace antpath;

namespace {

constexpr uint32_t kDrawBound = 100;  ///< roulette draws are whole numbers 0..99
constexpr uint32_t kDepartureBound = 1u << 31;
constexpr uint32_t kNoCandidate = UINT32_MAX;

/// Whether some draw 1..99 lies strictly between the interval's bounds: the smallest whole
/// number above lo, exact in float for every sum of shares, is below hi and below 100. Shares
/// are at most 100 each and never negative, so lo lies in [0, 2^31) and truncation floors it.
bool HoldsWholeDraw(float lo, float hi) {
  const float lowest = static_cast<float>(static_cast<int32_t>(lo)) + 1;
  return (lowest < hi) & (lowest < kDrawBound);
}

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
  visitedCount = static_cast<uint16_t>(path.size());
  visited[current->index] = 1;
  if (current == goalNode) atGoal = 1;
  if (atGoal == 1) return;
  previous = current;
  const Choice choice = Choose();
  current = choice.node;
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
  const uint16_t* to = shared.CandidateNodes() + at.first;
  const float* openShares = shared.CandidateShares() + at.first;
  const uint8_t* visitedMarks = visited.data();
  const uint16_t goal = goalNode->index;
  float* shares = shared.shares.data();
  float* ends = shared.ends.data();

  float sum = 0;
  bool anyPositive = false;
  uint32_t goalCandidate = kNoCandidate;
  for (uint32_t j = 0; j < at.count; ++j) {
    const uint16_t node = to[j];
    // The share, or +0 for a visited node, chosen without a branch: which neighbours are
    // visited follows no pattern the processor could learn.
    const uint32_t keep = visitedMarks[node] == 0 ? UINT32_MAX : 0;
    const float share = std::bit_cast<float>(std::bit_cast<uint32_t>(openShares[j]) & keep);
    shares[j] = share;
    anyPositive |= share > 0;
    sum += share;
    ends[j] = sum;
    goalCandidate = node == goal ? j : goalCandidate;
  }

  if (!anyPositive) {
    Reset();
    return {startNode, EdgeList::kNoSlot};
  }
  const uint32_t* slots = shared.CandidateSlots() + at.first;
  if (goalCandidate != kNoCandidate) {
    DrawNonZero();  // the goal takes any draw; the draw is made all the same
    return MoveAlong(slots[goalCandidate]);
  }
  if (!SomeDrawChooses(at.count)) return MoveAlong(slots[ChooseByShares(at.count)]);
  return MoveAlong(slots[Roulette(at.count)]);
}

// The open intervals between the running sums cover (0, sum) but for the at most count - 1 sums
// inside it; when the whole numbers 1 ... count all lie below the sum, one of them is no running
// sum, so it lies inside an interval and that interval holds a draw.
bool tAnt::SomeDrawChooses(uint32_t count) const {
  const float* ends = commons->ends.data();
  if (count < kDrawBound && ends[count - 1] >= static_cast<float>(count + 1)) return true;
  float lo = 0;
  for (uint32_t j = 0; j < count; lo = ends[j++])
    if (lo < ends[j] && HoldsWholeDraw(lo, ends[j])) return true;
  return false;
}

tAnt::Choice tAnt::MoveAlong(uint32_t slot) const {
  return {yard->nodes[commons->Edges().To(slot)].get(), slot};
}

float tAnt::DrawNonZero() const {
  float drawn;
  do drawn = static_cast<float>(random(kDrawBound));
  while (drawn == 0);
  return drawn;
}

// The running sums never fall, so the first candidate whose sum ends above the draw is the only
// one that can hold it: its share is above 0 and the sum before it is at most the draw.
uint32_t tAnt::Roulette(uint32_t count) const {
  const float* ends = commons->ends.data();
  const float sum = ends[count - 1];
  for (;;) {
    const float drawn = DrawNonZero();
    if (!(drawn < sum)) continue;  // beyond every candidate, as most draws that miss are
    uint32_t first = 0;            // counted without branches
    for (uint32_t j = 0; j < count; ++j) first += !(ends[j] > drawn);
    if (first < count && (first == 0 ? 0 : ends[first - 1]) < drawn) return first;
  }
}

// One draw u uniform below 2^31 gives the point u / 2^31 x P in double, P the float sum of the
// positive shares in candidate order; the first positive-share candidate whose running sum of
// positive shares exceeds the point is chosen, the last one if rounding leaves none.
uint32_t tAnt::ChooseByShares(uint32_t count) const {
  const float* shares = commons->shares.data();
  float positiveSum = 0;
  for (uint32_t j = 0; j < count; ++j)
    if (shares[j] > 0) positiveSum += shares[j];
  const double point = random(kDepartureBound) * 0x1p-31 * positiveSum;
  float running = 0;
  uint32_t chosen = 0;
  for (uint32_t j = 0; j < count; ++j) {
    if (!(shares[j] > 0)) continue;
    running += shares[j];
    chosen = j;
    if (running > point) break;
  }
  return chosen;
}

void tAnt::Deposit() {
  if (current != goalNode || atGoal != 1 || path.size() < 4) return;
  const double dx = static_cast<double>(goalNode->x) - startNode->x;
  const double dy = static_cast<double>(goalNode->y) - startNode->y;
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
  for (uint16_t i : path) visited[i] = 0;
  path.clear();
  pathLength = 0;
  visitedCount = 0;
  atGoal = 0;
}

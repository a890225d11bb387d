#include "search/ant.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "search/yard.h"

using namespace antpath;

namespace {

constexpr uint32_t kDrawBound = 100;  ///< roulette draws are whole numbers 0..99
constexpr uint32_t kDepartureBound = 1u << 31;

/// Whether some draw 1..99 lies strictly between the interval's bounds: the smallest whole
/// number above lo, exact in float for every sum of shares, is below hi and below 100.
bool HoldsWholeDraw(float lo, float hi) {
  const float lowest = std::floor(lo) + 1;
  return lowest < hi && lowest < kDrawBound;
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
           float beta, antpath::RandomSource random)
    : strategy(strategy),
      yard(yard),
      current(startNode),
      startNode(startNode),
      goalNode(goalNode),
      alpha(alpha),
      beta(beta),
      random(std::move(random)),
      weights(yard),
      visited(yard->nodeCount, 0) {
  assert(yard->neighbours.size() == yard->nodeCount);
}

void tAnt::Step() {
  path.push_back(current->index);
  visitedCount = static_cast<uint16_t>(path.size());
  visited[current->index] = 1;
  if (current == goalNode) atGoal = 1;
  if (atGoal == 1) return;
  previous = current;
  current = ChooseNext();
  if (previous != nullptr && previous != current)
    pathLength += yard->distance[current->index][previous->index];
}

tNode* tAnt::ChooseNext() {
  const uint16_t from = current->index;
  const std::vector<uint16_t>& around = yard->neighbours[from];
  const std::vector<float>& pheromone = yard->pheromone[from];
  const std::vector<float>& desirability = yard->desirability[from];
  weights.UseAlpha(alpha);
  CachedWeight* cached = weights.Row(from);

  candidates.clear();
  shares.clear();
  float total = 0;
  bool goalIsCandidate = false;
  for (size_t k = 0; k < around.size(); ++k) {
    const uint16_t i = around[k];
    const float tau = pheromone[i];
    if (!(tau > 0)) continue;
    const float weight = weights.Weight(cached[k], tau, desirability[i]);
    total += weight;
    candidates.push_back(i);
    shares.push_back(weight);
    goalIsCandidate = goalIsCandidate || i == goalNode->index;
  }

  intervals.clear();
  float sum = 0;
  bool anyPositive = false;
  for (size_t j = 0; j < candidates.size(); ++j) {
    float& share = shares[j];
    share = total != 0 ? share / total * 100 : 0;
    if (visited[candidates[j]] != 0) share = 0;
    assert(!(share < 0));  // desirability and pheromone are never negative
    anyPositive = anyPositive || share > 0;
    const float next = sum + share;
    if (sum < next) intervals.push_back({sum, next, candidates[j]});
    sum = next;
  }

  if (!anyPositive) {
    Reset();
    return startNode;
  }
  if (goalIsCandidate) {
    DrawNonZero();  // the goal takes any draw; the draw is made all the same
    return goalNode;
  }
  if (std::none_of(intervals.begin(), intervals.end(),
                   [](const Interval& s) { return HoldsWholeDraw(s.lo, s.hi); }))
    return ChooseByShares();
  return Roulette();
}

float tAnt::DrawNonZero() const {
  float drawn;
  do drawn = static_cast<float>(random(kDrawBound));
  while (drawn == 0);
  return drawn;
}

// The intervals lie one after another with rising bounds, so a draw falls into the first one
// that ends above it or into none.
tNode* tAnt::Roulette() const {
  for (;;) {
    const float drawn = DrawNonZero();
    const auto hit = std::partition_point(intervals.begin(), intervals.end(),
                                          [drawn](const Interval& s) { return !(s.hi > drawn); });
    if (hit != intervals.end() && hit->lo < drawn) return yard->nodes[hit->node].get();
  }
}

// One draw u uniform below 2^31 gives the point u / 2^31 x P in double, P the float sum of the
// positive shares in candidate order; the first positive-share candidate whose running sum of
// positive shares exceeds the point is chosen, the last one if rounding leaves none.
tNode* tAnt::ChooseByShares() const {
  float positiveSum = 0;
  for (float share : shares)
    if (share > 0) positiveSum += share;
  const double point = random(kDepartureBound) * 0x1p-31 * positiveSum;
  float running = 0;
  uint16_t chosen = 0;
  for (size_t j = 0; j < candidates.size(); ++j) {
    if (!(shares[j] > 0)) continue;
    running += shares[j];
    chosen = candidates[j];
    if (running > point) break;
  }
  return yard->nodes[chosen].get();
}

void tAnt::Deposit() {
  if (current != goalNode || atGoal != 1 || path.size() < 4) return;
  const double dx = static_cast<double>(goalNode->x) - startNode->x;
  const double dy = static_cast<double>(goalNode->y) - startNode->y;
  const float reference = static_cast<float>(1.5 * std::sqrt(dx * dx + dy * dy));
  const float amount = DepositAmount(strategy, reference, pathLength);
  for (size_t i = 1; i < path.size(); ++i) {
    const uint16_t a = path[i], b = path[i - 1];
    if (yard->pheromone[a][b] > 0) yard->pheromone[a][b] += amount;
    if (yard->pheromone[b][a] > 0) yard->pheromone[b][a] += amount;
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

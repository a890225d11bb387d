#include "search/variant_ant.h"

#include <cmath>

#include "search/yard.h"

namespace antpath {

namespace {

constexpr uint32_t kDrawBound = 100;  ///< roulette draws are whole numbers 0..99
constexpr uint32_t kFractionBound = 1u << 31;
constexpr double kFractionUnit = 0x1p-31;

/// Whether a whole draw 1..99 lies strictly inside (lo, lo + share).
bool FitsWholeDraw(float lo, float hi) {
  const float lowest = std::floor(lo) + 1;
  return lowest < hi && lowest < kDrawBound;
}

}  // namespace

VariantAnt::VariantAnt(const TransitionRule& rule, bool restartAtDeadEnd)
    : rule(rule),
      restartAtDeadEnd(restartAtDeadEnd),
      start(static_cast<uint16_t>(rule.yard.nodeCount - 2)),
      goal(static_cast<uint16_t>(rule.yard.nodeCount - 1)),
      current(start),
      visited(rule.yard.nodeCount, 0) {}

void VariantAnt::Step() {
  walk.push_back(current);
  visited[current] = 1;
  if (current == goal) arrived = true;
  if (arrived) return;
  const uint16_t from = current;
  const std::optional<uint16_t> next = ChooseNext();
  if (!next) {
    if (restartAtDeadEnd)
      Reset();
    else
      stuck = true;
    return;
  }
  current = *next;
  length += rule.yard.distance[current][from];
}

void VariantAnt::Reset() {
  for (const uint16_t node : walk) visited[node] = 0;
  walk.clear();
  current = start;
  length = 0;
  arrived = stuck = false;
}

void VariantAnt::ReplaceWalk(const std::vector<uint16_t>& shorter, float shorterLength) {
  for (const uint16_t node : walk) visited[node] = 0;
  walk = shorter;
  for (const uint16_t node : walk) visited[node] = 1;
  length = shorterLength;
}

std::optional<uint16_t> VariantAnt::ChooseNext() {
  candidates.clear();
  shares.clear();
  float total = 0;
  bool goalIsCandidate = false;
  for (size_t e = rule.edges.First(current); e < rule.edges.End(current); ++e) {
    const uint16_t node = rule.edges.To(e);
    const float weight = rule.weights.Weight(e, rule.trails.Value(e));
    total += weight;
    candidates.push_back(node);
    shares.push_back(weight);
    goalIsCandidate = goalIsCandidate || node == goal;
  }
  bool anyPositive = false;
  for (size_t j = 0; j < candidates.size(); ++j) {
    float& share = shares[j];
    share = total != 0 ? share / total * 100 : 0;
    if (visited[candidates[j]] != 0) share = 0;
    anyPositive = anyPositive || share > 0;
  }
  if (!anyPositive) return std::nullopt;
  if (goalIsCandidate) {
    DrawNonZero();  // the goal takes any draw; the draw is made all the same
    return goal;
  }
  if (rule.q0 > 0 && rule.random(kFractionBound) * kFractionUnit < rule.q0) return LargestShare();
  return Roulette();
}

uint16_t VariantAnt::LargestShare() const {
  size_t largest = 0;
  for (size_t j = 1; j < shares.size(); ++j)
    if (shares[j] > shares[largest]) largest = j;
  return candidates[largest];
}

// A draw chooses the candidate whose open interval (running sum, running sum + share) holds
// it; a draw on a boundary or above every interval is repeated. When no whole draw fits any
// interval, the choice goes by the shares instead.
uint16_t VariantAnt::Roulette() const {
  bool anyFits = false;
  float sum = 0;
  for (const float share : shares) {
    const float next = sum + share;
    anyFits = anyFits || (sum < next && FitsWholeDraw(sum, next));
    sum = next;
  }
  if (!anyFits) return ByShares();
  for (;;) {
    const float drawn = DrawNonZero();
    float lo = 0;
    for (size_t j = 0; j < shares.size(); ++j) {
      const float hi = lo + shares[j];
      if (lo < drawn && drawn < hi) return candidates[j];
      lo = hi;
    }
  }
}

// One draw u below 2^31 gives the point u / 2^31 x P, P the float sum of the positive shares;
// the first candidate whose running sum of positive shares exceeds it is chosen, the last
// positive one if rounding leaves none.
uint16_t VariantAnt::ByShares() const {
  float positiveSum = 0;
  for (const float share : shares)
    if (share > 0) positiveSum += share;
  const double point = rule.random(kFractionBound) * kFractionUnit * positiveSum;
  float running = 0;
  uint16_t chosen = 0;
  for (size_t j = 0; j < candidates.size(); ++j) {
    if (!(shares[j] > 0)) continue;
    running += shares[j];
    chosen = candidates[j];
    if (running > point) break;
  }
  return chosen;
}

float VariantAnt::DrawNonZero() const {
  float drawn;
  do drawn = static_cast<float>(rule.random(kDrawBound));
  while (drawn == 0);
  return drawn;
}

}  // namespace antpath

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

VariantAnt::VariantAnt(const TransitionRule& rule, AtDeadEnd atDeadEnd)
    : rule(rule),
      atDeadEnd(atDeadEnd),
      start(static_cast<uint16_t>(rule.yard.nodeCount - 2)),
      goal(static_cast<uint16_t>(rule.yard.nodeCount - 1)),
      current(start),
      visited(rule.yard.nodeCount, 0) {}

void VariantAnt::Step() {
  walk.push_back(current);
  lengthAt.push_back(length);
  visited[current] = 1;
  if (current == goal) arrived = true;
  if (arrived) return;
  const std::optional<uint32_t> move = ChooseNext();
  if (move) {
    current = rule.edges.To(*move);
    length += rule.edges.StepLength(*move);
    return;
  }
  switch (atDeadEnd) {
    case AtDeadEnd::kRestart:
      Reset();
      break;
    case AtDeadEnd::kStand:
      stuck = true;
      break;
    case AtDeadEnd::kStepBack:
      StepBack();
      break;
  }
}

// The node before is taken off the walk too, as the next Step appends it again; the length is
// the one walked to it, not the length less the step, so that it stays the sum of the walk's
// edges.
void VariantAnt::StepBack() {
  if (walk.size() == 1) {
    stuck = true;
    return;
  }
  closed.push_back(current);
  walk.pop_back();
  lengthAt.pop_back();
  current = walk.back();
  length = lengthAt.back();
  walk.pop_back();
  lengthAt.pop_back();
}

void VariantAnt::Reset() {
  for (const uint16_t node : walk) visited[node] = 0;
  for (const uint16_t node : closed) visited[node] = 0;
  walk.clear();
  lengthAt.clear();
  closed.clear();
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

// Shares grow with the weights, so some unvisited candidate has a positive share when the one
// of the largest weight has.
std::optional<uint32_t> VariantAnt::ChooseNext() {
  firstSlot = rule.edges.First(current);
  const uint32_t count = rule.edges.First(current + 1u) - firstSlot;
  shares.resize(count);
  float total = 0;
  std::optional<uint32_t> toGoal;
  uint32_t largest = 0;
  for (uint32_t j = 0; j < count; ++j) {
    const float weight = rule.trails.Weight(firstSlot + j);
    total += weight;
    const uint16_t node = rule.edges.To(firstSlot + j);
    shares[j] = visited[node] != 0 ? 0 : weight;
    if (shares[j] > shares[largest]) largest = j;
    if (node == goal) toGoal = firstSlot + j;
  }
  const auto share = [total](float weight) { return total != 0 ? weight / total * 100 : 0; };
  if (count == 0 || !(share(shares[largest]) > 0)) return std::nullopt;
  if (toGoal) {
    DrawNonZero();  // the goal takes any draw; the draw is made all the same
    return toGoal;
  }
  if (rule.q0 > 0 && rule.random(kFractionBound) * kFractionUnit < rule.q0)
    return firstSlot + largest;
  for (float& weight : shares) weight = share(weight);
  return Roulette();
}

// A draw chooses the candidate whose open interval (running sum, running sum + share) holds
// it; a draw on a boundary or above every interval is repeated. When no whole draw fits any
// interval, the choice goes by the shares instead.
uint32_t VariantAnt::Roulette() const {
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
      if (lo < drawn && drawn < hi) return firstSlot + static_cast<uint32_t>(j);
      lo = hi;
    }
  }
}

// One draw u below 2^31 gives the point u / 2^31 x P, P the float sum of the positive shares;
// the first candidate whose running sum of positive shares exceeds it is chosen, the last
// positive one if rounding leaves none.
uint32_t VariantAnt::ByShares() const {
  float positiveSum = 0;
  for (const float share : shares)
    if (share > 0) positiveSum += share;
  const double point = rule.random(kFractionBound) * kFractionUnit * positiveSum;
  float running = 0;
  uint32_t chosen = 0;
  for (uint32_t j = 0; j < shares.size(); ++j) {
    if (!(shares[j] > 0)) continue;
    running += shares[j];
    chosen = firstSlot + j;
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

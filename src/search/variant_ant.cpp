#include "search/variant_ant.h"

#include "search/roulette.h"
#include "search/yard.h"

namespace antpath {

namespace {

constexpr uint32_t kFractionBound = 1u << 31;
constexpr double kFractionUnit = 0x1p-31;

}  // namespace

VariantAnt::VariantAnt(const TransitionRule& rule, AtDeadEnd atDeadEnd)
    : rule(rule),
      atDeadEnd(atDeadEnd),
      start(static_cast<uint16_t>(rule.yard.nodeCount - 2)),
      goal(static_cast<uint16_t>(rule.yard.nodeCount - 1)),
      current(start),
      visited(rule.yard.nodeCount, 0),
      shares(rule.edges.MaxDegree()),
      ends(rule.edges.MaxDegree()) {}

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

// The shares grow with the weights, so the candidate of the largest weight has a positive share
// when any unvisited one has.
std::optional<uint32_t> VariantAnt::ChooseNext() {
  const uint32_t first = rule.edges.First(current);
  const uint32_t count = rule.edges.First(current + 1u) - first;
  const OpenCandidates open = MaskVisited(rule.shares.At(current), rule.edges.Neighbours(current),
                                          count, visited.data(), goal, shares.data(), ends.data());
  if (!open.anyPositive) return std::nullopt;
  if (open.goalCandidate != kNoCandidate) {
    DrawNonZero(rule.random);  // the goal takes any draw; the draw is made all the same
    return first + open.goalCandidate;
  }
  if (rule.q0 > 0 && rule.random(kFractionBound) * kFractionUnit < rule.q0)
    return first + Largest(first, count);
  return first + Spin(shares.data(), ends.data(), count, rule.random);
}

// Without a branch on the visited marks, which follow no pattern.
uint32_t VariantAnt::Largest(uint32_t firstSlot, uint32_t count) const {
  const uint16_t* to = rule.edges.Neighbours(current);
  const float* weight = rule.trails.Weights() + firstSlot;
  const uint8_t* marks = visited.data();
  uint32_t largest = 0;
  float most = marks[to[0]] != 0 ? 0 : weight[0];
  for (uint32_t j = 1; j < count; ++j) {
    const float w = marks[to[j]] != 0 ? 0 : weight[j];
    const bool larger = w > most;
    largest = larger ? j : largest;
    most = larger ? w : most;
  }
  return largest;
}

}  // namespace antpath

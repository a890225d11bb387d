#include "search/variant_ant.h"

#include <algorithm>

#include "search/roulette.h"
#include "search/yard.h"

namespace antpath {

VariantAnt::VariantAnt(const TransitionRule& rule, AtDeadEnd atDeadEnd)
    : rule(rule),
      atDeadEnd(atDeadEnd),
      start(static_cast<uint32_t>(rule.yard.nodeCount - 2)),
      goal(static_cast<uint32_t>(rule.yard.nodeCount - 1)),
      current(start),
      visited(rule.yard.nodeCount, 0),
      shares(rule.edges.MaxDegree()),
      ends(rule.edges.MaxDegree()) {}

void VariantAnt::Step() {
  walk.push_back(current);
  if (atDeadEnd == AtDeadEnd::kStepBack) lengthAt.push_back(length);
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
  walk.pop_back();
  lengthAt.pop_back();
  steppedBackOver.emplace_back(walk.back(), current);
  current = walk.back();
  length = lengthAt.back();
  walk.pop_back();
  lengthAt.pop_back();
}

void VariantAnt::Reset() {
  for (const uint32_t node : walk) visited[node] = 0;
  for (const auto& [from, deadEnd] : steppedBackOver) visited[deadEnd] = 0;
  walk.clear();
  lengthAt.clear();
  steppedBackOver.clear();
  current = start;
  length = 0;
  arrived = stuck = false;
}

void VariantAnt::ReplaceWalk(const std::vector<uint32_t>& shorter, float shorterLength) {
  for (const uint32_t node : walk) visited[node] = 0;
  walk = shorter;
  for (const uint32_t node : walk) visited[node] = 1;
  length = shorterLength;
}

// The shares grow with the weights, so the node is a dead end when the unvisited candidate of
// the largest weight has no share. A node's neighbours ascend and the goal's index is the
// largest: when it is a candidate, it is the last.
std::optional<uint32_t> VariantAnt::ChooseNext() {
  const uint32_t first = rule.edges.First(current);
  const uint32_t count = rule.edges.First(current + 1u) - first;
  const float* openShares = rule.shares.At(current);
  const uint32_t* to = rule.edges.Neighbours(current);
  if (rule.q0 > 0) {
    const uint32_t largest = LargestOpen(first, count);
    if (largest == kNoCandidate || !(openShares[largest] > 0)) return std::nullopt;
    if (to[count - 1] == goal) return TakeGoal(first + count - 1);
    if (DrawFraction(rule.random) < rule.q0) return first + largest;
    MaskVisited(openShares, to, count, visited.data(), goal, shares.data(), ends.data());
  } else {
    const OpenCandidates open =
        MaskVisited(openShares, to, count, visited.data(), goal, shares.data(), ends.data());
    if (!open.anyPositive) return std::nullopt;
    if (open.goalCandidate != kNoCandidate) return TakeGoal(first + open.goalCandidate);
  }
  return first + Spin(shares.data(), ends.data(), count, rule.random);
}

uint32_t VariantAnt::TakeGoal(uint32_t goalSlot) const {
  DrawNonZero(rule.random);  // the goal takes any draw; the draw is made all the same
  return goalSlot;
}

// Mostly the first leader that is open; only when every leader is visited are all the
// candidates looked over, without a branch on the visited marks, which follow no pattern.
uint32_t VariantAnt::LargestOpen(uint32_t firstSlot, uint32_t count) const {
  const uint32_t* to = rule.edges.Neighbours(current);
  const uint32_t* leaders = rule.shares.Leaders(current);
  for (uint32_t k = 0; k < NodeShares::kLeaders && leaders[k] != NodeShares::kNoLeader; ++k)
    if (visited[to[leaders[k]]] == 0) return leaders[k];
  if (count <= NodeShares::kLeaders) return kNoCandidate;
  return LargestUnvisited(rule.trails.Weights() + firstSlot, to, count);
}

// A visited candidate has the key 0, as one whose weight is not a number.
uint32_t VariantAnt::LargestUnvisited(const float* weight, const uint32_t* to,
                                      uint32_t count) const {
  uint64_t largest = 0;
  for (uint32_t j = 0; j < count; ++j) {
    const uint64_t open = uint64_t{0} - uint64_t{visited[to[j]] == 0};
    largest = std::max(largest, NodeShares::CandidateKey(weight[j], j) & open);
  }
  return largest == 0 ? kNoCandidate : NodeShares::PlaceOfKey(largest);
}

}  // namespace antpath

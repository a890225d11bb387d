#include "search/roulette.h"

#include <bit>

namespace antpath {

namespace {

constexpr uint32_t kDrawBound = 100;  ///< roulette draws are whole numbers 0..99

/// Whether some draw 1..99 lies strictly between the interval's bounds: the smallest whole
/// number above lo, exact in float for every sum of shares, is below hi and below 100. Shares
/// are at most 100 each and never negative, so lo lies in [0, 2^31) and truncation floors it.
bool HoldsWholeDraw(float lo, float hi) {
  const float lowest = static_cast<float>(static_cast<int32_t>(lo)) + 1;
  return (lowest < hi) & (lowest < kDrawBound);
}

/// Whether some whole draw 1..99 lies strictly inside the interval of one of the candidates.
/// The open intervals between the running sums cover (0, sum) but for the at most count - 1 sums
/// inside it; when the whole numbers 1 ... count all lie below the sum, one of them is no running
/// sum, so it lies inside an interval and that interval holds a draw.
bool SomeDrawChooses(const float* ends, uint32_t count) {
  if (count < kDrawBound && ends[count - 1] >= static_cast<float>(count + 1)) return true;
  float lo = 0;
  for (uint32_t j = 0; j < count; lo = ends[j++])
    if (lo < ends[j] && HoldsWholeDraw(lo, ends[j])) return true;
  return false;
}

/// Draws until a draw lies strictly inside a candidate's interval. The running sums never fall,
/// so the first candidate whose sum ends above the draw is the only one that can hold it: its share
/// is above 0 and the sum before it is at most the draw.
uint32_t Roulette(const float* ends, uint32_t count, const DrawSource& random) {
  const float sum = ends[count - 1];
  for (;;) {
    const float drawn = DrawNonZero(random);
    if (!(drawn < sum)) continue;  // beyond every candidate, as most draws that miss are
    uint32_t first = 0;            // counted without branches
    for (uint32_t j = 0; j < count; ++j) first += !(ends[j] > drawn);
    if (first < count && (first == 0 ? 0 : ends[first - 1]) < drawn) return first;
  }
}

/// The one draw over the positive shares.
uint32_t ChooseByShares(const float* shares, uint32_t count, const DrawSource& random) {
  float positiveSum = 0;
  for (uint32_t j = 0; j < count; ++j)
    if (shares[j] > 0) positiveSum += shares[j];
  const double point = DrawFraction(random) * positiveSum;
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

}  // namespace

OpenCandidates MaskVisited(const float* openShares, const uint32_t* to, uint32_t count,
                           const uint8_t* visited, uint32_t goal, float* shares, float* ends) {
  float sum = 0;
  OpenCandidates open{false, kNoCandidate};
  for (uint32_t j = 0; j < count; ++j) {
    const uint32_t node = to[j];
    // The share, or +0 for a visited node, chosen without a branch: which neighbours are
    // visited follows no pattern the processor could learn.
    const uint32_t keep = visited[node] == 0 ? UINT32_MAX : 0;
    const float share = std::bit_cast<float>(std::bit_cast<uint32_t>(openShares[j]) & keep);
    shares[j] = share;
    open.anyPositive |= share > 0;
    sum += share;
    ends[j] = sum;
    open.goalCandidate = node == goal ? j : open.goalCandidate;
  }
  return open;
}

uint32_t Spin(const float* shares, const float* ends, uint32_t count, const DrawSource& random) {
  return SomeDrawChooses(ends, count) ? Roulette(ends, count, random)
                                      : ChooseByShares(shares, count, random);
}

float DrawNonZero(const DrawSource& random) {
  float drawn;
  do drawn = static_cast<float>(random(kDrawBound));
  while (drawn == 0);
  return drawn;
}

}  // namespace antpath

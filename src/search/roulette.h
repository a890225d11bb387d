#pragma once

#include <cstdint>

#include "platform/random.h"

namespace antpath {

// The roulette every ant chooses by, the window's and a variant colony's: the candidates of a
// choice have shares in percent, 0 for a visited one, and running sums `ends` of them; the whole
// draws 1..99 strictly between the sum before a candidate and its own end choose it.

constexpr uint32_t kNoCandidate = UINT32_MAX;

/// A choice's candidates as an ant's visited marks leave them.
struct OpenCandidates {
  bool anyPositive;        ///< some share is above 0: the node is no dead end
  uint32_t goalCandidate;  ///< the goal's position among the candidates, or kNoCandidate
};

/// The shares of the `count` candidates, which lead to the nodes `to`: `openShares`, but +0 for
/// a node marked in `visited`, into `shares`, and their running sums into `ends`.
OpenCandidates MaskVisited(const float* openShares, const uint32_t* to, uint32_t count,
                           const uint8_t* visited, uint32_t goal, float* shares, float* ends);

/// The roulette over the shares MaskVisited left, some of them above 0: draws until a draw lies
/// strictly inside a candidate's interval. When no whole draw can fall inside any, one draw u
/// uniform below 2^31 gives the point u / 2^31 x P instead, P the float sum of the positive
/// shares in candidate order, and the first positive-share candidate whose running sum of
/// positive shares exceeds it is chosen, the last one if rounding leaves none. Returns the
/// chosen candidate's position.
uint32_t Spin(const float* shares, const float* ends, uint32_t count, const DrawSource& random);

/// One draw u uniform below 2^31 as the fraction u / 2^31.
inline double DrawFraction(const DrawSource& random) {
  return random(1u << 31) * 0x1p-31;
}

/// One roulette draw: a whole number 1..99 as a float; a 0 is drawn again.
float DrawNonZero(const DrawSource& random);

}  // namespace antpath

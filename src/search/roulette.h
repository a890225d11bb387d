#pragma once

#include <cstdint>

#include "platform/random.h"

namespace antpath {

// The roulette every ant chooses by, the window's and a variant colony's: the candidates of a
// choice have shares in percent, 0 for a visited one, and running sums `ends` of them; the whole
// draws 1..99 strictly between the sum before a candidate and its own end choose it.

/// Whether some whole draw 1..99 lies strictly inside the interval of one of the `count`
/// candidates.
bool SomeDrawChooses(const float* ends, uint32_t count);

/// Draws until a draw lies strictly inside a candidate's interval, which SomeDrawChooses must
/// allow; returns that candidate's position.
uint32_t Roulette(const float* ends, uint32_t count, const DrawSource& random);

/// When no whole draw can fall inside the roulette: one draw u uniform below 2^31 gives the point
/// u / 2^31 x P, P the float sum of the positive shares in candidate order, and the first
/// positive-share candidate whose running sum of positive shares exceeds it is chosen, the last
/// one if rounding leaves none. Returns its position.
uint32_t ChooseByShares(const float* shares, uint32_t count, const DrawSource& random);

/// One roulette draw: a whole number 1..99 as a float; a 0 is drawn again.
float DrawNonZero(const DrawSource& random);

}  // namespace antpath

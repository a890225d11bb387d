#pragma once

#include <cstddef>

namespace antpath {

/// The two-sided p-value of Fisher's exact test that two shares, `hitsA` of `trialsA` and
/// `hitsB` of `trialsB`, come from the same chance: with the margins of the 2 x 2 table fixed,
/// the hypergeometric probability of every table at most as likely as the one observed (up to a
/// relative 10^-7, so that ties of equal probability count alike), summed. 1 when a margin is 0.
/// Both samples hold at least one trial.
double FisherExactP(size_t hitsA, size_t trialsA, size_t hitsB, size_t trialsB);

}  // namespace antpath

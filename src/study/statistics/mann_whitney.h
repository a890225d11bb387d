#pragma once

#include <vector>

namespace antpath {

/// The two-sided p-value of the Mann-Whitney U test that samples a and b come from the same
/// distribution: U of a from the ranks of both samples together (tied values share their mean
/// rank), compared with n_a n_b / 2 by the normal approximation with the tie correction of the
/// variance and a continuity correction of 1/2. 1 when every value is tied. Both samples hold
/// at least one value and no NaN, which has no rank; infinite values rank above every finite one
/// and tie with each other.
double MannWhitneyP(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace antpath

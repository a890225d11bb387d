/*
 * Pools both samples, ranks them in one pass over groups of equal values, and turns the rank sum
 * of `a` into a p-value by the normal approximation.
 */
#include "study/statistics/mann_whitney.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace antpath {

double MannWhitneyP(const std::vector<double>& a, const std::vector<double>& b) {
  assert(!a.empty() && !b.empty());
  [[maybe_unused]] const auto isNan = [](double value) { return std::isnan(value); };
  assert(std::none_of(a.begin(), a.end(), isNan) && std::none_of(b.begin(), b.end(), isNan));
  std::vector<std::pair<double, bool>> pooled;  // value, from a
  for (const double value : a) pooled.emplace_back(value, true);
  for (const double value : b) pooled.emplace_back(value, false);
  // The flag also takes part in the sorting, but the order within a tie has no effect, as tied
  // values share one rank.
  std::sort(pooled.begin(), pooled.end());
  const double n = static_cast<double>(pooled.size());
  double rankSumA = 0, tieTerm = 0;
  for (size_t first = 0; first < pooled.size();) {
    size_t end = first + 1;  // past the values tied with the first, which is tied with itself
    while (end < pooled.size() && pooled[end].first == pooled[first].first) ++end;
    const double tied = static_cast<double>(end - first);
    // For 1, 2 against 2, 3 the tied pair has first = 1 and end = 3, so both get rank 2.5 and the
    // rank sum of `a` is 3.5.
    const double meanRank = (static_cast<double>(first + end) + 1) / 2;  // ranks first+1 ... end
    for (size_t i = first; i < end; ++i)
      if (pooled[i].second) rankSumA += meanRank;
    tieTerm += tied * tied * tied - tied;
    first = end;
  }
  const double na = static_cast<double>(a.size()), nb = static_cast<double>(b.size());
  const double u = rankSumA - na * (na + 1) / 2;
  const double variance = na * nb / 12 * ((n + 1) - tieTerm / (n * (n - 1)));
  // When all values are tied, tieTerm is n³ - n and the variance comes to 0; returning here avoids
  // dividing by it.
  if (!(variance > 0)) return 1;
  const double z = (std::abs(u - na * nb / 2) - 0.5) / std::sqrt(variance);
  // With U at its expected value the continuity correction makes z negative and erfc greater than
  // 1, hence the cap.
  return std::min(1.0, std::erfc(z / std::sqrt(2.0)));
}

}  // namespace antpath

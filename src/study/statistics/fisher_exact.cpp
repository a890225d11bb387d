/*
 * Sums the probabilities of the possible 2 x 2 tables that are no likelier than the observed one.
 * The work is done in logarithms, since the factorials would soon exceed the range of a double.
 */
#include "study/statistics/fisher_exact.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace antpath {

namespace {

// The natural logarithm of n over k, from lgamma(m + 1) = ln m!, for 0 <= k <= n: 4 over 2 gives
// ln 24 - 2 ln 2 = ln 6.
double LogChoose(double n, double k) {
  return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
}

}  // namespace

double FisherExactP(size_t hitsA, size_t trialsA, size_t hitsB, size_t trialsB) {
  assert(trialsA > 0 && trialsB > 0 && hitsA <= trialsA && hitsB <= trialsB);
  const size_t hits = hitsA + hitsB, trials = trialsA + trialsB;
  // The table is fixed by the hits of A, x, between these bounds.
  const size_t low = hits > trialsB ? hits - trialsB : 0;
  const size_t high = std::min(hits, trialsA);
  const double n = static_cast<double>(trials), k = static_cast<double>(hits);
  const double logAll = LogChoose(n, static_cast<double>(trialsA));
  const auto logP = [&](size_t x) {
    const double a = static_cast<double>(x);
    return LogChoose(k, a) + LogChoose(n - k, static_cast<double>(trialsA) - a) - logAll;
  };
  constexpr double kRelativeTie = 1e-7;
  // Equally likely tables can differ by rounding, hence the slack. For 3 of 3 against 0 of 3, x =
  // 0 and x = 3 each have 1/20, so p is 0.1; losing one to rounding would halve it.
  const double observed = logP(hitsA) + std::log1p(kRelativeTie);
  double p = 0;
  for (size_t x = low; x <= high; ++x)
    if (const double logOfX = logP(x); logOfX <= observed) p += std::exp(logOfX);
  // When every table is summed, rounding may lift the total slightly above 1.
  return std::min(1.0, p);
}

}  // namespace antpath

#include "study/statistics/mann_whitney.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace antpath {

namespace {

constexpr double kLongest = std::numeric_limits<double>::infinity();

// Worked by hand: ranks of the pooled values (ties at their mean rank), U of the first sample,
// the mean n_a n_b / 2, the variance n_a n_b / 12 ((n + 1) - sum (t^3 - t) / (n (n - 1))), and
// p = erfc(z / sqrt 2) with z = (|U - mean| - 1/2) / sqrt(variance).
TEST(StudyMannWhitney, HandWorkedSamples) {
  struct Case {
    const char* name;
    std::vector<double> a, b;
    double p;
  };
  const Case cases[] = {
      // U 0, mean 4.5, variance 9 / 12 x 7 = 5.25, z = 4 / 2.2913.
      {"apart", {1, 2, 3}, {4, 5, 6}, 0.0808556},
      {"apart the other way", {4, 5, 6}, {1, 2, 3}, 0.0808556},
      // Ranks 1, 3, 3, 3, 5.5, 5.5, 7, 8: U 2.5, mean 8, ties 24 + 6 of 56, variance 11.2857.
      {"ties across the samples", {1, 2, 2, 3}, {2, 3, 4, 5}, 0.136658},
      // Four infinities tied at 4.5: U 1.5, mean 4.5, variance 9 / 12 (7 - 60 / 30) = 3.75.
      {"runs that found nothing", {1, 2, kLongest}, {kLongest, kLongest, kLongest}, 0.196706},
      {"the same sample", {1, 2}, {1, 2}, 1},
      {"every value tied", {5, 5}, {5}, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(MannWhitneyP(c.a, c.b), c.p, 1e-6) << c.name;
}

// NaN has no rank: it breaks the sort and, equal to nothing, not even to itself, would hold the
// loop over tied values on one place for ever.
TEST(StudyMannWhitneyDeathTest, NaNIsABrokenAssumption) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DEBUG_DEATH(MannWhitneyP({1, nan}, {2, 3}), "isNan");
}

}  // namespace

}  // namespace antpath

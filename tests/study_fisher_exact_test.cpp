#include "study/statistics/fisher_exact.h"

#include <gtest/gtest.h>

namespace antpath {

namespace {

// Two-sided p-values of published 2 x 2 tables, and tables worked by hand from the
// hypergeometric probabilities C(K, x) C(N - K, n_a - x) / C(N, n_a) of the hits x of A.
TEST(StudyFisherExact, PublishedAndHandWorkedTables) {
  struct Case {
    const char* name;
    size_t hitsA, trialsA, hitsB, trialsB;
    double p;
  };
  const Case cases[] = {
      // Fisher's lady tasting tea, The Design of Experiments (1935): 3 of 4 cups against 1 of 4;
      // tables x = 0 ... 4 have 1, 16, 36, 16, 1 in 70, and every one but x = 2 is as unlikely.
      {"tea tasting", 3, 4, 1, 4, 34.0 / 70},
      // The example of Wikipedia's article: 1 of 10 men studying against 11 of 14 women.
      {"men and women studying", 1, 10, 11, 14, 0.002759456},
      {"the same table backwards", 11, 14, 1, 10, 0.002759456},
      // 10 of 20 against 0 of 20: K = 10 hits in N = 40, x = 10 and x = 0 alike, each
      // C(30, 10) / C(40, 20); every other table is likelier.
      {"half against none", 10, 20, 0, 20, 2 * 30045015.0 / 137846528820},
      // Every run at the optimum in both: one table only.
      {"all against all", 20, 20, 20, 20, 1},
      {"none against none", 0, 5, 0, 7, 1},
      // 1 of 1 against 0 of 1: x = 0 and x = 1, each 1/2.
      {"one trial each", 1, 1, 0, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FisherExactP(c.hitsA, c.trialsA, c.hitsB, c.trialsB), c.p, 1e-9) << c.name;
}

// With a million runs a side the sum still holds: the same share in both gives 1 up to
// rounding, 50.0 % against 50.3 % 2.2228e-5 (the normal approximation of the two shares gives
// 2.2089e-5).
TEST(StudyFisherExact, LargeSamples) {
  EXPECT_NEAR(FisherExactP(500000, 1000000, 500000, 1000000), 1, 1e-6);
  EXPECT_NEAR(FisherExactP(500000, 1000000, 503000, 1000000), 2.2228e-5, 1e-8);
}

}  // namespace

}  // namespace antpath

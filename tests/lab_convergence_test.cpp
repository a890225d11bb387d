// The spread of many runs' best lengths per cycle that the lab's convergence plot draws as a
// band round the median.

#include "lab/convergence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace antpath {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct QuantileCase {
  const char* name;
  std::vector<double> values;
  double q;
  std::optional<double> expected;
};

const QuantileCase kQuantiles[] = {
    {"none", {}, 0.5, std::nullopt},
    {"one value", {7}, 0.25, 7},
    {"lower quartile of four, a quarter past the first", {40, 10, 20, 30}, 0.25, 17.5},
    {"upper quartile of four", {10, 20, 30, 40}, 0.75, 32.5},
    {"on a value", {10, 20, 30, 40, 50}, 0.75, 40},
    {"next to one not arrived", {10, 20, 30, kInf}, 0.75, kInf},
    {"below those not arrived", {10, 20, kInf, kInf, kInf}, 0.25, 20},
};

TEST(Convergence, QuantileIsBetweenNeighboursInProportion) {
  for (const QuantileCase& c : kQuantiles) EXPECT_EQ(Quantile(c.values, c.q), c.expected) << c.name;
}

RunResult Traced(std::vector<std::optional<float>> trace) {
  RunResult run;
  run.bestAfterCycle = std::move(trace);
  return run;
}

TEST(Convergence, SpreadKeepsEndedRunsAndWaitsForArrivals) {
  // Sorted, not arrived as infinity: cycle 1 30 inf inf inf; cycle 2 20 30 inf inf; cycle 3
  // 12 20 30 inf; cycle 4 10 20 30 inf, the runs that ended keeping their last best length.
  const RunResult a = Traced({30.f}), b = Traced({std::nullopt, 20.f, 20.f}),
                  c = Traced({std::nullopt, std::nullopt, 12.f, 10.f}),
                  d = Traced({std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  const CycleSpread spread = BestSpreadPerCycle({&a, &b, &c, &d});
  using V = std::vector<std::optional<double>>;
  EXPECT_EQ(spread.lower, (V{std::nullopt, 27.5, 18, 17.5}));
  EXPECT_EQ(spread.median, (V{std::nullopt, std::nullopt, 25, 25}));
  EXPECT_EQ(spread.upper, (V{std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace antpath

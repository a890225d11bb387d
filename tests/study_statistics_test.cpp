/*
 * Checks the figures drawn from a list of runs: summaries per strategy, medians, gaps to the
 * optimum, Wilson intervals, medians per cycle and the choice of a median run. Found and NotFound
 * build the runs by hand, so the expected values can be worked out on paper. One rule runs through
 * the tests: a run without arrival stays in the count and ranks as infinitely long, while a figure
 * that cannot be given at all is an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "study/statistics/statistics.h"

namespace antpath {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

RunFigures Found(float length, uint32_t timeMs) {
  return {length, timeMs, true};
}

// The length is an ordinary finite number, so only the flag tells that the goal was missed. Code
// that averaged or ranked by length alone would take 800 for a real path.
RunFigures NotFound(uint32_t timeMs) {
  return {800, timeMs, false};  // the squared diagonal a run without arrival leaves
}

TEST(StudyStatistics, MedianOfOddEvenAndNoValues) {
  // The values come unsorted, so the median has to order them itself; an even count takes the mean
  // of the middle two, (2 + 3) / 2.
  EXPECT_EQ(Median({3, 1, 2}), 2);
  EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(Median({7}), 7);
  // No values give no median, which differs from a median of 0.
  EXPECT_EQ(Median({}), std::nullopt);
}

TEST(StudyStatistics, GapIsPercentOfTheOptimum) {
  // (25 - 20) / 20 is a quarter, hence 25 percent.
  EXPECT_DOUBLE_EQ(GapPercent(25, 20), 25);
  EXPECT_DOUBLE_EQ(GapPercent(20, 20), 0);
}

TEST(StudyStatistics, SummaryOfRunsThatAllFoundTheGoal) {
  const std::vector<RunFigures> runs = {Found(12, 10), Found(10, 30), Found(11, 10),
                                        Found(16, 100)};
  const StrategySummary summary = Summarise(runs, 10.0);
  EXPECT_EQ(summary.runs, 4u);
  EXPECT_EQ(summary.found, 4u);
  EXPECT_EQ(summary.atOptimum, 1u);
  EXPECT_EQ(summary.best, 10);
  EXPECT_EQ(summary.median, 11.5);  // of 10, 11, 12, 16
  EXPECT_EQ(summary.mean, 12.25);   // 49 / 4
  EXPECT_EQ(summary.worst, 16);
  EXPECT_EQ(summary.meanGapPercent, 22.5);  // (20 + 0 + 10 + 60) / 4
  EXPECT_EQ(summary.meanTimeMs, 37.5);      // (10 + 30 + 10 + 100) / 4
}

TEST(StudyStatistics, ARunWithoutArrivalCountsAsInfinitelyLong) {
  struct Case {
    const char* name;
    std::vector<RunFigures> runs;
    std::optional<double> best, median, mean, worst, gap;
    size_t found;
  };
  // Infinity equals itself, so the plain comparisons below work, whereas a NaN would fail them.
  // One missed run is enough to make the mean, the worst and the gap infinite; the best stays
  // finite as long as one run arrived. No runs at all give empty figures, not infinite ones.
  const Case cases[] = {
      // Ordered 10, 11, 12, 16, none: the middle one is finite, the mean and the worst are not.
      {"one of five",
       {Found(12, 10), NotFound(50), Found(10, 30), Found(11, 10), Found(16, 100)},
       10,
       12,
       kInfinity,
       kInfinity,
       kInfinity,
       4},
      // Ordered 10, none, none: the median is a run that found nothing.
      {"two of three",
       {NotFound(1), Found(10, 1), NotFound(1)},
       10,
       kInfinity,
       kInfinity,
       kInfinity,
       kInfinity,
       1},
      // Of four, the mean of the middle two: 10 and none.
      {"half of four",
       {Found(10, 1), NotFound(1), Found(10, 1), NotFound(1)},
       10,
       kInfinity,
       kInfinity,
       kInfinity,
       kInfinity,
       2},
      {"all", {NotFound(1), NotFound(1)}, kInfinity, kInfinity, kInfinity, kInfinity, kInfinity, 0},
      {"no runs", {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const StrategySummary summary = Summarise(c.runs, 10.0);
    EXPECT_EQ(summary.runs, c.runs.size()) << c.name;
    EXPECT_EQ(summary.found, c.found) << c.name;
    EXPECT_EQ(summary.best, c.best) << c.name;
    EXPECT_EQ(summary.median, c.median) << c.name;
    EXPECT_EQ(summary.mean, c.mean) << c.name;
    EXPECT_EQ(summary.worst, c.worst) << c.name;
    EXPECT_EQ(summary.meanGapPercent, c.gap) << c.name;
  }
}

TEST(StudyStatistics, WithoutOptimumThereIsNoGapAndNoRunAtIt) {
  const StrategySummary summary =
      Summarise(std::vector<RunFigures>{Found(10, 1), NotFound(3)}, std::nullopt);
  EXPECT_EQ(summary.best, 10);
  EXPECT_EQ(summary.meanGapPercent, std::nullopt);
  EXPECT_EQ(summary.atOptimum, 0u);
  // The time counts the run that missed the goal as well: (1 + 3) / 2.
  EXPECT_EQ(summary.meanTimeMs, 2);
}

TEST(StudyStatistics, AtTheOptimumUpToATenThousandthAbove) {
  // For an optimum of 100 the limit lies at 100.01, so 100.0099 counts and 100.0101 does not. A
  // length slightly below the optimum counts too, and the run without arrival does not.
  const std::vector<RunFigures> runs = {Found(100, 1), Found(100.0099f, 1), Found(100.0101f, 1),
                                        Found(99.99f, 1), NotFound(1)};
  EXPECT_EQ(Summarise(runs, 100.0).atOptimum, 3u) << "100, 100.0099 and below the optimum";
}

// Newcombe, "Two-sided confidence intervals for the single proportion: comparison of seven
// methods", Statistics in Medicine 17 (1998), table I, method 3 (score method without continuity
// correction), to the four decimals printed there.
TEST(StudyStatistics, WilsonIntervalsOfThePublishedExamples) {
  struct Case {
    const char* name;
    size_t hits, trials;
    double low, high;
  };
  // At 0 of 20 the lower end is exactly 0 and the upper is z² / (n + z²) = 3.84 / 23.84 = 0.1611.
  // 20 of 20 mirrors it: 1 - 0.1611 = 0.8389.
  const Case cases[] = {
      {"81 of 263", 81, 263, 0.2553, 0.3662},
      {"15 of 148", 15, 148, 0.0624, 0.1605},
      {"0 of 20", 0, 20, 0.0, 0.1611},
      {"1 of 29", 1, 29, 0.0061, 0.1718},
      {"20 of 20, mirrored", 20, 20, 0.8389, 1.0},
  };
  for (const Case& c : cases) {
    const ShareInterval interval = WilsonInterval(c.hits, c.trials);
    // Half a unit of the fourth decimal, the most that rounding in the printed table can account
    // for.
    EXPECT_NEAR(interval.low, c.low, 5e-5) << c.name;
    EXPECT_NEAR(interval.high, c.high, 5e-5) << c.name;
  }
}

TEST(StudyStatistics, MedianPerCycleCarriesEndedRunsAndWaitsForHalfTheArrivals) {
  // Entry 0 is cycle 1, and INFINITY stands for no arrival yet. The traces differ in length on
  // purpose: b has three entries and the others four.
  const CycleTrace a = {INFINITY, 9, 7, 7};
  const CycleTrace b = {INFINITY, INFINITY, 8};  // ended after cycle 3 with 8
  const CycleTrace c = {5, 5, 5, 4};
  const CycleTrace d = {INFINITY, INFINITY, INFINITY, INFINITY};
  // Cycle 1: 5 and three not arrived; 2: 9, 5 and two not arrived; 3: 7, 8, 5 and one not
  // arrived: median (7 + 8) / 2; 4: 7, 8 carried, 4, not arrived: (7 + 8) / 2.
  const std::vector<std::optional<double>> medians = MedianBestPerCycle({a, b, c, d});
  // In cycle 2 the middle two are 9 and infinity, so their mean is infinite and is given as empty.
  // Exactly half of the runs having arrived is thus not enough for an even count.
  EXPECT_EQ(medians, (std::vector<std::optional<double>>{std::nullopt, std::nullopt, 7.5, 7.5}));
  // Three runs: the middle one decides as soon as two have arrived.
  EXPECT_EQ(MedianBestPerCycle({a, b, c}),
            (std::vector<std::optional<double>>{std::nullopt, 9, 7, 7}));
}

TEST(StudyStatistics, SharesNearTheOptimumCountEveryRun) {
  // Against 100: gaps 0, 0.5, 1, 1.01, 5, 7 and a run without arrival.
  const std::vector<RunFigures> results = {Found(100, 1),     Found(100.5f, 1), Found(101, 1),
                                           Found(101.01f, 1), Found(105, 1),    Found(107, 1),
                                           NotFound(1)};
  const StrategySummary summary = Summarise(results, 100.0);
  // Both are dereferenced below, so an empty one must stop the test here.
  ASSERT_TRUE(summary.within1Percent && summary.within5Percent);
  // The limits are inclusive: 101 lies at exactly 1 percent and counts, 101.01 does not, which
  // leaves 3 of 7. Likewise 105 counts within 5 percent, giving 5 of 7. The run without arrival is
  // in the divisor.
  EXPECT_NEAR(*summary.within1Percent, 100.0 * 3 / 7, 1e-9);
  EXPECT_NEAR(*summary.within5Percent, 100.0 * 5 / 7, 1e-9);
  EXPECT_EQ(Summarise(results, std::nullopt).within1Percent, std::nullopt);
}

TEST(StudyStatistics, TheMedianRunIsTheLowerMiddleByBestLengthTheEarlierOfTies) {
  std::vector<RunFigures> runs = {Found(30, 0), NotFound(0), Found(10, 0), Found(20, 0),
                                  Found(20, 0)};
  EXPECT_EQ(BestLengths(runs), (std::vector<double>{30, INFINITY, 10, 20, 20}));
  // Places count from 0 while the runs in the message count from 1: the third of five in order is
  // run 5, at place 4. The run at place 3 is equally long but comes first among the two, so it
  // ranks second.
  EXPECT_EQ(MedianRunPlace(runs), 4u) << "10, 20 (run 4), 20 (run 5), 30, none";
  runs.pop_back();
  EXPECT_EQ(MedianRunPlace(runs), 3u) << "of four, the second: 10, 20, 30, none";
  // Removes the run without arrival and shifts the later ones forward, leaving 30, 10, 20; the
  // next line makes the first a 20, so that two runs tie for the middle.
  runs.erase(runs.begin() + 1);
  runs[0].bestLength = 20;
  EXPECT_EQ(MedianRunPlace(runs), 0u) << "10, 20 (run 1), 20 (run 4)";
}

}  // namespace

}  // namespace antpath

/*
 * Checks the figures a study reports, from the median of plain values up to the summary per
 * strategy and the median curve over the cycles. Small builders fill just the fields a test needs
 * and leave the rest of a RunResult at its defaults. Expected values are worked out by hand, so
 * each can be retraced from the inputs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "batch/statistics.h"

namespace antpath {

namespace {

RunResult Found(uint8_t strategy, float length, uint32_t timeMs) {
  RunResult result;
  result.strategy = strategy;
  result.found = true;
  result.bestLength = length;
  result.timeMs = timeMs;
  return result;
}

RunResult NotFound(uint8_t strategy, uint32_t timeMs) {
  RunResult result;
  result.strategy = strategy;
  result.bestLength = 800;  // the squared diagonal a run without arrival leaves
  result.timeMs = timeMs;
  return result;
}

TEST(BatchStatistics, MedianOfOddEvenAndNoValues) {
  EXPECT_EQ(Median({3, 1, 2}), 2);
  EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(Median({7}), 7);
  EXPECT_EQ(Median({}), std::nullopt);
}

TEST(BatchStatistics, GapIsPercentOfTheOptimum) {
  // (25 - 20) / 20 is 25 percent.
  EXPECT_DOUBLE_EQ(GapPercent(25, 20), 25);
  EXPECT_DOUBLE_EQ(GapPercent(20, 20), 0);
}

TEST(BatchStatistics, SummaryTakesLengthsOfFoundRunsAndTimesOfAll) {
  const std::vector<RunResult> results = {Found(2, 12, 10), Found(1, 10, 30), NotFound(2, 50),
                                          Found(2, 10, 30), Found(2, 11, 10), Found(2, 16, 100)};
  // The list of strategies sets the order of the summaries. Strategy 4 has no runs and still gets
  // an entry.
  const std::vector<StrategySummary> summaries = SummariesByStrategy(results, {2, 1, 4}, 10.0);
  ASSERT_EQ(summaries.size(), 3u);

  const StrategySummary& two = summaries[0];
  EXPECT_EQ(two.strategy, 2);
  EXPECT_EQ(two.runs, 5u);
  EXPECT_EQ(two.found, 4u);
  EXPECT_EQ(two.best, 10);
  // The run without arrival holds 800 as its length. Counted in, it would make the median 12 and
  // the worst 800.
  EXPECT_EQ(two.median, 11.5);  // of 10, 11, 12, 16
  EXPECT_EQ(two.mean, 12.25);   // 49 / 4
  EXPECT_EQ(two.worst, 16);
  EXPECT_EQ(two.meanGapPercent, 22.5);  // (20 + 0 + 10 + 60) / 4
  EXPECT_EQ(two.meanTimeMs, 40);        // (10 + 50 + 30 + 10 + 100) / 5

  EXPECT_EQ(summaries[1].strategy, 1);
  EXPECT_EQ(summaries[1].runs, 1u);
  EXPECT_EQ(summaries[1].meanGapPercent, 0);

  const StrategySummary& none = summaries[2];
  EXPECT_EQ(none.runs, 0u);
  EXPECT_EQ(none.best, std::nullopt);
  EXPECT_EQ(none.meanGapPercent, std::nullopt);
}

TEST(BatchStatistics, WithoutOptimumThereIsNoGap) {
  const std::vector<StrategySummary> summaries = SummariesByStrategy(
      std::vector<RunResult>{Found(1, 10, 1), NotFound(1, 3)}, {1}, std::nullopt);
  EXPECT_EQ(summaries[0].best, 10);
  EXPECT_EQ(summaries[0].meanGapPercent, std::nullopt);
  // The run without arrival counts here: (1 + 3) / 2.
  EXPECT_EQ(summaries[0].meanTimeMs, 2);
}

RunResult Traced(std::vector<std::optional<float>> trace) {
  RunResult result;
  result.bestAfterCycle = std::move(trace);
  return result;
}

TEST(BatchStatistics, MedianPerCycleCarriesEndedRunsAndWaitsForHalfTheArrivals) {
  const std::optional<float> none;
  const RunResult a = Traced({none, 9, 7, 7});
  const RunResult b = Traced({none, none, 8});  // ended after cycle 3 with 8
  const RunResult c = Traced({5, 5, 5, 4});
  const RunResult d = Traced({none, none, none, none});
  // Cycle 1: 5 and three not arrived; 2: 9, 5 and two not arrived; 3: 7, 8, 5 and one not
  // arrived: median (7 + 8) / 2; 4: 7, 8 carried, 4, not arrived: (7 + 8) / 2.
  const std::vector<std::optional<double>> medians = MedianBestPerCycle({&a, &b, &c, &d});
  // Runs not yet arrived rank behind all lengths. In cycle 2 the order is 5, 9, none, none, and
  // one of the two middle values is missing, so there is no median.
  EXPECT_EQ(medians, (std::vector<std::optional<double>>{std::nullopt, std::nullopt, 7.5, 7.5}));
  // Three runs: the middle one decides as soon as two have arrived.
  EXPECT_EQ(MedianBestPerCycle({&a, &b, &c}),
            (std::vector<std::optional<double>>{std::nullopt, 9, 7, 7}));
}

}  // namespace

}  // namespace antpath

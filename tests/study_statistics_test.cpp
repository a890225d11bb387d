#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "study/statistics.h"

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

TEST(StudyStatistics, MedianOfOddEvenAndNoValues) {
  EXPECT_EQ(Median({3, 1, 2}), 2);
  EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(Median({7}), 7);
  EXPECT_EQ(Median({}), std::nullopt);
}

TEST(StudyStatistics, GapIsPercentOfTheOptimum) {
  EXPECT_DOUBLE_EQ(GapPercent(25, 20), 25);
  EXPECT_DOUBLE_EQ(GapPercent(20, 20), 0);
}

TEST(StudyStatistics, SummaryTakesLengthsOfFoundRunsAndTimesOfAll) {
  const std::vector<RunResult> results = {Found(2, 12, 10), Found(1, 10, 30), NotFound(2, 50),
                                          Found(2, 10, 30), Found(2, 11, 10), Found(2, 16, 100)};
  const std::vector<StrategySummary> summaries = SummariesByStrategy(results, {2, 1, 4}, 10.0);
  ASSERT_EQ(summaries.size(), 3u);

  const StrategySummary& two = summaries[0];
  EXPECT_EQ(two.strategy, 2);
  EXPECT_EQ(two.runs, 5u);
  EXPECT_EQ(two.found, 4u);
  EXPECT_EQ(two.best, 10);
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

TEST(StudyStatistics, WithoutOptimumThereIsNoGap) {
  const std::vector<StrategySummary> summaries = SummariesByStrategy(
      std::vector<RunResult>{Found(1, 10, 1), NotFound(1, 3)}, {1}, std::nullopt);
  EXPECT_EQ(summaries[0].best, 10);
  EXPECT_EQ(summaries[0].meanGapPercent, std::nullopt);
  EXPECT_EQ(summaries[0].meanTimeMs, 2);
}

RunResult Traced(std::vector<std::optional<float>> trace) {
  RunResult result;
  result.bestAfterCycle = std::move(trace);
  return result;
}

TEST(StudyStatistics, MedianPerCycleCarriesEndedRunsAndWaitsForHalfTheArrivals) {
  const std::optional<float> none;
  const RunResult a = Traced({none, 9, 7, 7});
  const RunResult b = Traced({none, none, 8});  // ended after cycle 3 with 8
  const RunResult c = Traced({5, 5, 5, 4});
  const RunResult d = Traced({none, none, none, none});
  // Cycle 1: 5 and three not arrived; 2: 9, 5 and two not arrived; 3: 7, 8, 5 and one not
  // arrived: median (7 + 8) / 2; 4: 7, 8 carried, 4, not arrived: (7 + 8) / 2.
  const std::vector<std::optional<double>> medians = MedianBestPerCycle({&a, &b, &c, &d});
  EXPECT_EQ(medians, (std::vector<std::optional<double>>{std::nullopt, std::nullopt, 7.5, 7.5}));
  // Three runs: the middle one decides as soon as two have arrived.
  EXPECT_EQ(MedianBestPerCycle({&a, &b, &c}),
            (std::vector<std::optional<double>>{std::nullopt, 9, 7, 7}));
}

TEST(StudyStatistics, SharesNearTheOptimumCountEveryRun) {
  // Against 100: gaps 0, 0.5, 1, 1.01, 5, 7 and a run without arrival.
  const std::vector<RunResult> results = {
      Found(1, 100, 1), Found(1, 100.5f, 1), Found(1, 101, 1), Found(1, 101.01f, 1),
      Found(1, 105, 1), Found(1, 107, 1),    NotFound(1, 1)};
  const StrategySummary summary = SummariesByStrategy(results, {1}, 100.0)[0];
  ASSERT_TRUE(summary.within1Percent && summary.within5Percent);
  EXPECT_NEAR(*summary.within1Percent, 100.0 * 3 / 7, 1e-9);
  EXPECT_NEAR(*summary.within5Percent, 100.0 * 5 / 7, 1e-9);
  EXPECT_EQ(SummariesByStrategy(results, {1}, std::nullopt)[0].within1Percent, std::nullopt);
}

TEST(StudyStatistics, TheMedianRunIsTheLowerMiddleByBestLengthTheEarlierOfTies) {
  std::vector<RunResult> runs = {Found(1, 30, 0), NotFound(1, 0), Found(1, 10, 0), Found(1, 20, 0),
                                 Found(1, 20, 0)};
  for (uint32_t i = 0; i < runs.size(); ++i) runs[i].run = i + 1;
  EXPECT_EQ(BestLengths(runs), (std::vector<double>{30, INFINITY, 10, 20, 20}));
  EXPECT_EQ(MedianRun(runs).run, 5u) << "10, 20 (run 4), 20 (run 5), 30, none";
  runs.pop_back();
  EXPECT_EQ(MedianRun(runs).run, 4u) << "of four, the second: 10, 20, 30, none";
  runs.erase(runs.begin() + 1);
  runs[0].bestLength = 20;
  EXPECT_EQ(MedianRun(runs).run, 1u) << "10, 20 (run 1), 20 (run 4)";
}

}  // namespace

}  // namespace antpath

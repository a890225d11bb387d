/*
 * Checks the millisecond-of-day clock, the elapsed time between two of its readings and the
 * current date. Real readings are compared with Qt's local time, read just before or after,
 * through a distance that works on both sides of midnight. Replacements for clock and date live in
 * scoped objects, so each test opens a block for them and checks after it that the system's values
 * answer again. The time zone test changes the environment of the whole process and puts it back
 * before its expectation.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "seams.h"

namespace antpath {

namespace {

TEST(ElapsedMs, CountsForwardAlsoAcrossMidnight) {
  struct Case {
    const char* name;
    uint32_t from, to, elapsed;
  };
  const Case cases[] = {
      {"within the day", 1'000, 1'500, 500},
      {"no time passed", 5, 5, 0},
      {"the whole day but one millisecond", 0, 86'399'999, 86'399'999},
      {"last millisecond to midnight", 86'399'999, 0, 1},
      {"ten milliseconds before midnight to five after", 86'399'990, 5, 15},
      {"a quarter of an hour across midnight", 85'800'000, 300'000, 900'000},
  };
  for (const Case& c : cases) EXPECT_EQ(ElapsedMs(c.from, c.to), c.elapsed) << c.name;
}

// The distance of two milliseconds of the day, the short way round the clock face.
uint32_t Apart(uint32_t a, uint32_t b) {
  // Either reading may be the earlier one, and the wrong direction gives almost a day: from 5 to
  // 86'399'990 is 86'399'985 ms forward but 15 ms back, so 15 counts.
  return std::min(ElapsedMs(a, b), ElapsedMs(b, a));
}

TEST(MillisecondOfDay, AgreesWithTheLocalTimeOfQt) {
  const uint32_t ours = MillisecondOfDay();
  const auto qt = static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
  EXPECT_LT(ours, kMillisecondsPerDay);
  EXPECT_LT(Apart(ours, qt), 1'000u) << ours << " against " << qt;
}

// Read far more often than the millisecond changes, the clock never shows one that is over
// nor one that has not yet begun.
TEST(MillisecondOfDay, ReadOverAndOverKeepsUpWithTheSystemClock) {
  const auto ReadByQt = [] {
    return static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
  int outside = 0, reads = 0;
  while (std::chrono::steady_clock::now() < end) {
    const uint32_t before = ReadByQt();
    uint32_t ours = 0;
    for (int i = 0; i < 20; ++i, ++reads) ours = MillisecondOfDay();
    const uint32_t after = ReadByQt();
    // Both spans start at `before`, so midnight in between does no harm. A stale reading wraps
    // round: `before` 1'000 and `ours` 999 give 86'399'999, far more than the span to `after`.
    if (ElapsedMs(before, ours) > ElapsedMs(before, after)) ++outside;
  }
  EXPECT_EQ(outside, 0) << "readings outside the system's before and after, of " << reads;
}

TEST(MillisecondOfDay, AddsTheOffsetOfAHalfHourZone) {
  const char* previous = std::getenv("TZ");
  // Copied because setenv may invalidate the text getenv points to; afterwards `previous` only
  // tells whether TZ was set.
  const std::string saved = previous ? previous : "";
  setenv("TZ", "IST-5:30", 1);  // five and a half hours east of UTC, no daylight saving
  tzset();
  uint32_t ours = 0;
  // A fresh thread reads the zone without an offset taken earlier in this minute.
  std::thread([&ours] { ours = MillisecondOfDay(); }).join();
  const int64_t utcMs = QDateTime::currentMSecsSinceEpoch() % kMillisecondsPerDay;
  // 5.5 hours are 19'800'000 ms. The remainder carries past midnight: 20:00 UTC, 72'000'000,
  // becomes 5'400'000, which is 01:30.
  const auto expected = static_cast<uint32_t>((utcMs + 19'800'000) % kMillisecondsPerDay);
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_LT(Apart(ours, expected), 1'000u) << ours << " against " << expected;
}

TEST(MillisecondOfDay, ReplacedClockAnswersUntilRestored) {
  {
    const ScopedClock seven([] { return 7u; });
    EXPECT_EQ(MillisecondOfDay(), 7u);
  }
  const auto qt = static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
  EXPECT_LT(Apart(MillisecondOfDay(), qt), 1'000u);
}

TEST(CurrentClock, WrappedByTheNextClockWithoutCallingItself) {
  {
    const ScopedClock seven([] { return 7u; });
    // The capture is evaluated before the new clock is installed, so it holds the clock answering
    // 7.
    const ScopedClock wrapping([installed = CurrentClock()] { return installed() + 1; });
    EXPECT_EQ(MillisecondOfDay(), 8u);
  }
  const auto qt = static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
  EXPECT_LT(Apart(CurrentClock()(), qt), 1'000u) << "the wall clock when none is installed";
}

TEST(ScopedClock, PutsBackTheClockItReplaced) {
  {
    const ScopedClock outer([] { return 5u; });
    {
      const ScopedClock inner([] { return 6u; });
      EXPECT_EQ(MillisecondOfDay(), 6u);
    }
    // The inner clock's destructor must bring back the outer clock, not the wall clock.
    EXPECT_EQ(MillisecondOfDay(), 5u);
  }
  const auto qt = static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay());
  EXPECT_LT(Apart(MillisecondOfDay(), qt), 1'000u) << "the wall clock again";
}

TEST(Today, ReplacedDateAnswersUntilRestored) {
  {
    const ScopedToday leapDay([] { return QDate(2024, 2, 29); });
    EXPECT_EQ(Today(), QDate(2024, 2, 29));
  }
  EXPECT_EQ(Today(), QDate::currentDate());
}

}  // namespace

}  // namespace antpath

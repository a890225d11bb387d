#include "platform/clock.h"

#include <QDate>
#include <cassert>
#include <ctime>
#include <utility>

#include "platform/tick_counter.h"

namespace antpath {

namespace {

thread_local Clock replacedClock;
thread_local std::function<QDate()> replacedToday;

constexpr int64_t kSecondsPerDay = 86'400;

/// The offset of local time from UTC, taken from the time-zone rules once per wall-clock minute:
/// offsets change only on whole minutes, so a daylight-saving change is seen at its first read.
struct LocalOffset {
  int64_t minute = -1;  ///< UTC minutes since the epoch the offset was taken for
  int64_t seconds = 0;
};
thread_local LocalOffset localOffset;

int64_t LocalOffsetSeconds(time_t utcSeconds) {
  const int64_t minute = utcSeconds / 60;
  if (minute != localOffset.minute) {
    std::tm local{};
    localtime_r(&utcSeconds, &local);
    localOffset = {minute, local.tm_gmtoff};
  }
  return localOffset.seconds;
}

/// A reading of the wall clock and the time it certainly stays the same, as read by the
/// processor's tick counter.
struct HeldMillisecond {
  uint64_t readAt = 0;  ///< ticks
  uint64_t holds = 0;   ///< ticks from readAt on
  uint32_t millisecond = 0;
};
thread_local HeldMillisecond held;

/// Reads the wall clock and holds its millisecond from `ticks` on.
uint32_t ReadWallMillisecondOfDay(uint64_t ticks) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t localSeconds = now.tv_sec + LocalOffsetSeconds(now.tv_sec);
  const int64_t secondOfDay = (localSeconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  const auto millisecond = static_cast<uint32_t>(secondOfDay * 1000 + now.tv_nsec / 1'000'000);
  const double nanosecondsLeft = 1'000'000 - now.tv_nsec % 1'000'000;
  held = {ticks, static_cast<uint64_t>(nanosecondsLeft * TickCounter::LeastTicksPerNanosecond()),
          millisecond};
  return millisecond;
}

// The ant loop reads the clock before every step, thousands of times a millisecond. The tick
// counter is read in less than half the time of the wall clock, and until it shows that the
// next millisecond may have begun, the wall clock still shows the one read last.
uint32_t WallMillisecondOfDay() {
  const uint64_t ticks = TickCounter::Now();
  if (ticks - held.readAt < held.holds) return held.millisecond;  // never when it ran back
  return ReadWallMillisecondOfDay(ticks);
}

}  // namespace

uint32_t MillisecondOfDay() {
  if (replacedClock) return replacedClock();
  return WallMillisecondOfDay();
}

QDate Today() {
  if (replacedToday) return replacedToday();
  return QDate::currentDate();
}

uint32_t ElapsedMs(uint32_t from, uint32_t to) {
  assert(from < kMillisecondsPerDay && to < kMillisecondsPerDay);
  return (to + kMillisecondsPerDay - from) % kMillisecondsPerDay;
}

void SetClock(Clock millisecondOfDay) {
  replacedClock = std::move(millisecondOfDay);
}

void SetToday(std::function<QDate()> today) {
  replacedToday = std::move(today);
}

Clock CurrentClock() {
  if (replacedClock) return replacedClock;
  return WallMillisecondOfDay;
}

ScopedClock::ScopedClock(Clock millisecondOfDay) : replaced(std::move(replacedClock)) {
  replacedClock = std::move(millisecondOfDay);
}

ScopedClock::~ScopedClock() {
  replacedClock = std::move(replaced);
}

}  // namespace antpath

#pragma once

#include <cstdint>
#include <functional>

class QDate;

namespace antpath {

constexpr uint32_t kMillisecondsPerDay = 86'400'000;

/// A clock: the millisecond of the day, 0 to 86 399 999.
using Clock = std::function<uint32_t()>;

/// The millisecond of the day of the local wall clock, 0 to 86 399 999. Cheap enough to be read
/// before every ant step.
uint32_t MillisecondOfDay();

/// Today's local date.
QDate Today();

/// Milliseconds from `from` to `to`, two readings of MillisecondOfDay less than a day apart,
/// also across midnight.
uint32_t ElapsedMs(uint32_t from, uint32_t to);

/// Replace the clock of the calling thread; an empty function restores the wall clock.
void SetClock(Clock millisecondOfDay);
void SetToday(std::function<QDate()> today);

/// The clock the calling thread reads now: the one SetClock installed, or the wall clock. A
/// clock installed later that calls it reads the clock before it, not itself.
Clock CurrentClock();

/// Installs a clock on the calling thread while it lives, then puts back the one it replaced.
class ScopedClock {
 public:
  explicit ScopedClock(Clock millisecondOfDay);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock replaced;  ///< as SetClock had it: empty for the wall clock
};

}  // namespace antpath

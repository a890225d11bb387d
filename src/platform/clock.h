#pragma once

#include <cstdint>
#include <functional>

class QDate;

constexpr uint32_t kMillisecondsPerDay = 86'400'000;

/// The millisecond of the day of the local wall clock, 0 to 86 399 999. Cheap enough to be read
/// before every ant step.
uint32_t MillisecondOfDay();

/// Today's local date.
QDate Today();

/// Milliseconds from `from` to `to`, two readings of MillisecondOfDay less than a day apart,
/// also across midnight.
uint32_t ElapsedMs(uint32_t from, uint32_t to);

/// Replace the clock of the calling thread; an empty function restores the wall clock.
void SetClock(std::function<uint32_t()> millisecondOfDay);
void SetToday(std::function<QDate()> today);

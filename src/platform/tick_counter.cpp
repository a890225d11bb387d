#include "platform/tick_counter.h"

#include <atomic>
#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace antpath {

namespace {

/// Whether the counter is invariant (CPUID 0x80000007, EDX bit 8).
bool Invariant() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(0x80000007, &eax, &ebx, &ecx, &edx) && (edx & (1u << 8)) != 0;
#else
  return false;
#endif
}

const bool invariant = Invariant();

/// The shortest time the rate is measured over: the error of a measurement is a few
/// microseconds at either end.
constexpr int64_t kMeasuredNanoseconds = 2'000'000;
/// Far more than a reading of the monotonic clock takes, far less than a measurement lasts.
constexpr uint64_t kMostTicksAroundAReading = 20'000;

struct Moment {
  uint64_t ticks = 0;       ///< 0: not read
  int64_t nanoseconds = 0;  ///< of the monotonic clock
};

/// The counter halfway between two of its readings around one of the monotonic clock; not read
/// when they lie far apart, the thread interrupted between them.
Moment ReadTogether() {
  const uint64_t before = TickCounter::Now();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t after = TickCounter::Now();
  if (after - before > kMostTicksAroundAReading) return {};
  return {before + (after - before) / 2, now.tv_sec * 1'000'000'000 + now.tv_nsec};
}

/// Where the measurement starts: as the program starts, so that it is over before the first
/// run walks.
Moment FirstMoment() {
  Moment first;
  for (int attempt = 0; attempt < 10 && first.ticks == 0; ++attempt) first = ReadTogether();
  return first;
}

const Moment processStart = FirstMoment();
std::atomic<double> leastRate{0};

}  // namespace

uint64_t TickCounter::Now() {
#if defined(__x86_64__) || defined(__i386__)
  if (invariant) return __rdtsc();
#endif
  return 0;
}

// Until the measurement is over every caller measures; all find about the same rate.
double TickCounter::LeastTicksPerNanosecond() {
  const double known = leastRate.load(std::memory_order_relaxed);
  if (known > 0 || processStart.ticks == 0) return known;
  const Moment now = ReadTogether();
  const int64_t nanoseconds = now.nanoseconds - processStart.nanoseconds;
  if (now.ticks == 0 || nanoseconds < kMeasuredNanoseconds) return 0;
  const double rate =
      0.5 * static_cast<double>(now.ticks - processStart.ticks) / static_cast<double>(nanoseconds);
  leastRate.store(rate, std::memory_order_relaxed);
  return rate;
}

}  // namespace antpath

#include "platform/tick_counter.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <optional>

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

constexpr int64_t kMeasuredNanoseconds = 20'000'000;
/// Far more than a reading of the monotonic clock takes, far less than a measurement lasts.
constexpr uint64_t kMostTicksAroundAReading = 20'000;

struct Moment {
  uint64_t ticks;
  int64_t nanoseconds;  ///< of the monotonic clock
};

/// The counter halfway between two of its readings around one of the monotonic clock; none when
/// they lie far apart, the thread interrupted between them.
std::optional<Moment> ReadTogether() {
  const uint64_t before = TickCounter::Now();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t after = TickCounter::Now();
  if (after - before > kMostTicksAroundAReading) return std::nullopt;
  return Moment{before + (after - before) / 2, now.tv_sec * 1'000'000'000 + now.tv_nsec};
}

std::mutex measuring;
std::optional<Moment> measuredFrom;  ///< guarded by measuring
std::atomic<double> leastRate{0};

}  // namespace

uint64_t TickCounter::Now() {
#if defined(__x86_64__) || defined(__i386__)
  if (invariant) return __rdtsc();
#endif
  return 0;
}

// Readers that find the measurement busy on another thread go on without it.
double TickCounter::LeastTicksPerNanosecond() {
  const double known = leastRate.load(std::memory_order_relaxed);
  if (known > 0 || !invariant) return known;
  const std::unique_lock lock(measuring, std::try_to_lock);
  const std::optional<Moment> now = lock ? ReadTogether() : std::nullopt;
  if (!now) return 0;
  if (!measuredFrom) measuredFrom = now;
  const int64_t nanoseconds = now->nanoseconds - measuredFrom->nanoseconds;
  if (nanoseconds < kMeasuredNanoseconds) return 0;
  const double rate = 0.5 * static_cast<double>(now->ticks - measuredFrom->ticks) /
                      static_cast<double>(nanoseconds);
  leastRate.store(rate, std::memory_order_relaxed);
  return rate;
}

}  // namespace antpath

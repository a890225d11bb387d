#pragma once

#include <cstdint>

namespace antpath {

/// The processor's tick counter, where it ticks at one rate on every core and in every power
/// state; elsewhere it stands at 0 and its rate is 0.
class TickCounter {
 public:
  static uint64_t Now();
  /// A rate the counter ticks at or above: half the rate measured against the monotonic clock
  /// from the start of the program on, so that no error of the measurement overstates it; 0
  /// in the first 2 ms.
  static double LeastTicksPerNanosecond();
};

}  // namespace antpath

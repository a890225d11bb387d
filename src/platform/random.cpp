#include "platform/random.h"

#include <cassert>
#include <chrono>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace antpath {

namespace {

thread_local RandomSource replacedSource;
thread_local uint64_t callCount = 0;

constexpr uint64_t kGoldenGamma = 0x9e3779b97f4a7c15;

/// One step of splitmix64: advances `state` and returns its mixed value.
uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += kGoldenGamma);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

/// Tells the threads apart: the address of a thread-local differs between live threads.
uint64_t ThreadSalt() {
  uint64_t state = reinterpret_cast<uintptr_t>(&callCount);
  return SplitMix64(state);
}

/// The high-resolution clock: the processor's time-stamp counter where there is one (a third of
/// the cost of the steady clock, and the roulette reads it before every draw), else the steady
/// clock.
uint64_t ClockTicks() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

/// A fresh seed from the clock. The per-thread call counter makes two calls within one clock
/// tick differ.
uint64_t ClockSeed() {
  thread_local const uint64_t salt = ThreadSalt();
  return ClockTicks() ^ salt ^ (++callCount * kGoldenGamma);
}

/// Lemire's multiply-and-reject reduction of the splitmix64 sequence from `state`: exactly
/// uniform below bound.
uint32_t Below(uint64_t& state, uint32_t bound) {
  assert(bound > 0);
  uint64_t product = (SplitMix64(state) >> 32) * bound;
  if (static_cast<uint32_t>(product) < bound) {
    const uint32_t threshold = -bound % bound;
    while (static_cast<uint32_t>(product) < threshold) product = (SplitMix64(state) >> 32) * bound;
  }
  return static_cast<uint32_t>(product >> 32);
}

uint32_t ClockSeededBelow(uint32_t bound) {
  uint64_t state = ClockSeed();
  return Below(state, bound);
}

}  // namespace

uint32_t RandomBelow(uint32_t bound) {
  assert(bound > 0);
  if (!replacedSource) return ClockSeededBelow(bound);
  const uint32_t drawn = replacedSource(bound);
  assert(drawn < bound);
  return drawn;
}

void SetRandomSource(RandomSource source) {
  replacedSource = std::move(source);
}

RandomSource SeededSource(uint64_t seed) {
  // Shared so that copies of the function draw from one sequence.
  auto state = std::make_shared<uint64_t>(seed);
  return [state](uint32_t bound) { return Below(*state, bound); };
}

}  // namespace antpath

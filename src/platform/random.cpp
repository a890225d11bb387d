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
/// The generator of replacedSource when it came from SeededSource, drawn from directly.
thread_local SeededGenerator* replacedGenerator = nullptr;
thread_local uint64_t callCount = 0;

/// What SeededSource hands out: copies share the generator.
struct SeededDraws {
  std::shared_ptr<SeededGenerator> generator;
  uint32_t operator()(uint32_t bound) const { return generator->Below(bound); }
};

/// Tells the threads apart: the address of a thread-local differs between live threads.
uint64_t ThreadSalt() {
  SeededGenerator mixer(reinterpret_cast<uintptr_t>(&callCount));
  return mixer.Next();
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
  return ClockTicks() ^ salt ^ (++callCount * SeededGenerator::kGoldenGamma);
}

uint32_t ClockSeededBelow(uint32_t bound) {
  SeededGenerator generator(ClockSeed());
  return generator.Below(bound);
}

}  // namespace

uint32_t RandomBelow(uint32_t bound) {
  assert(bound > 0);
  if (replacedGenerator != nullptr) return replacedGenerator->Below(bound);
  if (!replacedSource) return ClockSeededBelow(bound);
  const uint32_t drawn = replacedSource(bound);
  assert(drawn < bound);
  return drawn;
}

void SetRandomSource(RandomSource source) {
  const SeededDraws* seeded = source.target<SeededDraws>();
  replacedGenerator = seeded != nullptr ? seeded->generator.get() : nullptr;
  replacedSource = std::move(source);
}

RandomSource SeededSource(uint64_t seed) {
  return SeededDraws{std::make_shared<SeededGenerator>(seed)};
}

DrawSource::DrawSource(RandomSource source, Recognised) {
  using Function = uint32_t (*)(uint32_t);
  if (const SeededDraws* draws = source.target<SeededDraws>()) {
    seeded = draws->generator;
  } else if (const Function* function = source.target<Function>();
             function != nullptr && *function == &RandomBelow) {
    threadSource = true;
  } else {
    other = std::move(source);
  }
}

}  // namespace antpath

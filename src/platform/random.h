#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace antpath {

/// A source of draws: a uniform whole number in [0, bound), bound > 0.
using RandomSource = std::function<uint32_t(uint32_t bound)>;

/// A uniform whole number in [0, bound), bound > 0. The default source is re-seeded from the
/// high-resolution clock at every call.
uint32_t RandomBelow(uint32_t bound);

/// Replaces the source of the calling thread; an empty function restores the clock-seeded one.
void SetRandomSource(RandomSource source);

/// A deterministic source for SetRandomSource: the same seed gives the same draws on every
/// machine, uniform below each bound. Draws of different seeds, also of neighbouring ones, are
/// unrelated.
RandomSource SeededSource(uint64_t seed);

/// The generator of SeededSource: splitmix64 from the seed, reduced below each bound by Lemire's
/// multiply-and-reject, which is exactly uniform. The clock-seeded source draws the same way from
/// a seed taken from the clock.
class SeededGenerator {
 public:
  explicit SeededGenerator(uint64_t seed) : state(seed) {}

  uint32_t Below(uint32_t bound) {
    assert(bound > 0);
    uint64_t product = (Next() >> 32) * bound;
    if (static_cast<uint32_t>(product) < bound) {
      const uint32_t threshold = -bound % bound;
      while (static_cast<uint32_t>(product) < threshold) product = (Next() >> 32) * bound;
    }
    return static_cast<uint32_t>(product >> 32);
  }

  /// One step of splitmix64: 64 uniform bits.
  uint64_t Next() {
    uint64_t z = (state += kGoldenGamma);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  static constexpr uint64_t kGoldenGamma = 0x9e3779b97f4a7c15;

 private:
  uint64_t state;
};

/// A random source for a hot loop. RandomBelow and the sources made by SeededSource are drawn
/// from directly, without a call through std::function; any other source is called as it is.
/// Copies draw from one sequence, as copies of the source do.
class DrawSource {
 public:
  template <class Source>
  requires(!std::is_same_v<std::remove_cvref_t<Source>, DrawSource> &&
           std::is_invocable_r_v<uint32_t, Source&, uint32_t>)
      DrawSource(Source&& source)  // NOLINT(google-explicit-constructor): any source will do
      : DrawSource(RandomSource(std::forward<Source>(source)), Recognised{}) {}

  uint32_t operator()(uint32_t bound) const {
    if (seeded) return seeded->Below(bound);
    if (threadSource) return RandomBelow(bound);
    return other(bound);
  }

 private:
  struct Recognised {};
  DrawSource(RandomSource source, Recognised);

  std::shared_ptr<SeededGenerator> seeded;  ///< shared with the source it came from
  bool threadSource = false;                ///< RandomBelow
  RandomSource other;
};

}  // namespace antpath

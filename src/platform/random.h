#pragma once

#include <cstdint>
#include <functional>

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

}  // namespace antpath

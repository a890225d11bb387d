#pragma once

#include <cstdint>
#include <functional>

/// A deterministic source for SetRandomSource: the same seed gives the same draws on every
/// machine, uniform below each bound. Draws of different seeds, also of neighbouring ones, are
/// unrelated.
std::function<uint32_t(uint32_t)> SeededSource(uint64_t seed);

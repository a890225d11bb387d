#include "batch/seeded_random.h"

#include <cassert>
#include <memory>

namespace {

constexpr uint64_t kGoldenGamma = 0x9e3779b97f4a7c15;

/// splitmix64: a full-period generator whose output mixing decorrelates neighbouring seeds.
class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : state(seed) {}

  uint64_t Next() {
    uint64_t z = (state += kGoldenGamma);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state;
};

/// Lemire's multiply-and-reject reduction: exactly uniform below bound.
uint32_t Below(SplitMix64& generator, uint32_t bound) {
  assert(bound > 0);
  uint64_t product = (generator.Next() >> 32) * bound;
  if (static_cast<uint32_t>(product) < bound) {
    const uint32_t threshold = -bound % bound;
    while (static_cast<uint32_t>(product) < threshold) product = (generator.Next() >> 32) * bound;
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace

std::function<uint32_t(uint32_t)> SeededSource(uint64_t seed) {
  // Shared so that copies of the function draw from one sequence.
  auto generator = std::make_shared<SplitMix64>(seed);
  return [generator](uint32_t bound) { return Below(*generator, bound); };
}

/*
 * Checks the seeded draw source through one helper that builds a fresh source per call and
 * collects its draws. Equal seeds must repeat a sequence, and copies of one source must advance it
 * together. Draws must stay below the bound and spread evenly over it.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "batch/seeded_random.h"

namespace {

std::vector<uint32_t> Draws(uint64_t seed, uint32_t bound, size_t count) {
  auto source = SeededSource(seed);
  std::vector<uint32_t> draws;
  for (size_t i = 0; i < count; ++i) draws.push_back(source(bound));
  return draws;
}

TEST(BatchSeededRandom, SameSeedSameDrawsAndNeighbouringSeedsUnrelated) {
  EXPECT_EQ(Draws(7, 1000, 200), Draws(7, 1000, 200));
  const std::vector<uint32_t> seven = Draws(7, 1u << 31, 200), eight = Draws(8, 1u << 31, 200);
  size_t equal = 0;
  // With 2^31 possible values, a chance match somewhere in 200 pairs has odds of about one in ten
  // million.
  for (size_t i = 0; i < seven.size(); ++i) equal += seven[i] == eight[i];
  EXPECT_EQ(equal, 0u);
}

TEST(BatchSeededRandom, CopiesOfTheSourceShareOneSequence) {
  auto source = SeededSource(3);
  auto copy = source;
  const uint32_t first = source(1u << 31), second = copy(1u << 31);
  const std::vector<uint32_t> alone = Draws(3, 1u << 31, 2);
  EXPECT_EQ(first, alone[0]);
  EXPECT_EQ(second, alone[1]);
}

TEST(BatchSeededRandom, DrawsStayBelowTheBoundAndFillItEvenly) {
  EXPECT_EQ(Draws(1, 1, 50), std::vector<uint32_t>(50, 0));
  constexpr uint32_t kBound = 6;
  constexpr size_t kDraws = 60000;
  std::array<size_t, kBound> counts{};
  for (const uint32_t draw : Draws(11, kBound, kDraws)) {
    ASSERT_LT(draw, kBound);
    ++counts[draw];
  }
  // 10000 expected each; five standard deviations are about 456.
  for (const size_t count : counts) EXPECT_NEAR(static_cast<double>(count), 10000.0, 460.0);
  // A bound of 2^32 - 1 rules out a single 32-bit value.
  for (const uint32_t draw : Draws(12, 4294967295u, 1000)) ASSERT_LT(draw, 4294967295u);
}

}  // namespace

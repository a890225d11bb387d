/*
 * Checks the random draws at three levels: RandomBelow, which asks the calling thread's source,
 * SeededSource, which repeats its sequence for a seed, and DrawSource, which wraps either of them
 * or any other callable. ScopedRandomSource swaps the thread's source until its scope ends. Draws
 * supplies the reference sequences that the later tests compare with. The statistical tests use
 * limits wide enough that a sound source practically never fails them.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "seams.h"

namespace antpath {

namespace {

constexpr uint32_t kLargestBound = UINT32_MAX;

TEST(Random, ReplacedSourceAnswersUntilAnEmptyOneRestoresTheClock) {
  {
    const ScopedRandomSource last([](uint32_t bound) { return bound - 1; });
    EXPECT_EQ(RandomBelow(7), 6u);
    EXPECT_EQ(RandomBelow(100), 99u);
  }
  int distinct = 0;
  // With the source back to normal, a later draw equals the first with a chance of about 2^-32, so
  // 20 differing draws are as good as certain.
  const uint32_t first = RandomBelow(kLargestBound);
  for (int draw = 0; draw < 20; ++draw)
    if (RandomBelow(kLargestBound) != first) ++distinct;
  EXPECT_EQ(distinct, 20);
}

TEST(Random, EachThreadHasItsOwnSource) {
  const ScopedRandomSource zeros([](uint32_t) { return 0u; });
  uint32_t otherThreadSum = 0;
  // Starts at a value that neither replacement returns, so a 5 can only come from the other
  // thread's draw.
  uint32_t otherThreadReplaced = 1;
  std::thread other([&] {
    // The sum stays 0 if this thread sees the zeros of the thread that started it. By chance that
    // would take ten draws of 0 in a row.
    for (int draw = 0; draw < 10; ++draw) otherThreadSum += RandomBelow(1u << 20);
    const ScopedRandomSource fives([](uint32_t) { return 5u; });
    otherThreadReplaced = RandomBelow(10);
  });
  // The results are read only after the join, so the two threads never touch them at once.
  other.join();
  EXPECT_GT(otherThreadSum, 0u) << "the other thread draws from the clock-seeded source";
  EXPECT_EQ(otherThreadReplaced, 5u);
  EXPECT_EQ(RandomBelow(10), 0u) << "this thread keeps its own replacement";
}

TEST(Random, DrawsStayBelowTheirBound) {
  // Bound 1 leaves 0 as the only answer. The others cover small bounds, a power of two and the
  // largest value.
  for (uint32_t bound : {1u, 2u, 3u, 100u, 1u << 31, kLargestBound}) {
    SCOPED_TRACE(bound);
    for (int draw = 0; draw < 2000; ++draw) ASSERT_LT(RandomBelow(bound), bound);
  }
}

// A source seeded anew from the clock at each call could repeat itself here, as both calls of a
// pair may see the same time.
TEST(Random, CallsInQuickSuccessionDiffer) {
  int equalPairs = 0;
  for (int pair = 0; pair < 5000; ++pair)
    if (RandomBelow(kLargestBound) == RandomBelow(kLargestBound)) ++equalPairs;
  // A pair of independent draws agrees with probability 2^-32.
  EXPECT_EQ(equalPairs, 0);
}

TEST(Random, RouletteDrawsAreUniform) {
  constexpr int kDraws = 200'000;
  std::array<int, 100> counts{};
  for (int draw = 0; draw < kDraws; ++draw) ++counts[RandomBelow(100)];
  double chiSquare = 0;
  // 2000 draws for each value. A count of 2050, for example, adds 50 x 50 / 2000 = 1.25 to the
  // sum.
  const double expected = kDraws / 100.0;
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  // 99 degrees of freedom: mean 99, standard deviation 14; 220 is exceeded with p < 1e-10.
  EXPECT_LT(chiSquare, 220);
}

TEST(Random, LargeBoundsAreUnbiased) {
  // Below 3e9, a reduction by remainder would give the values under 2^32 - 3e9 twice the weight:
  // 65 % of the draws below 1.5e9 instead of 50 %.
  constexpr uint32_t kBound = 3'000'000'000u;
  constexpr int kDraws = 100'000;
  // The tolerance of 0.01 is about six standard deviations, still far less than the shift of 0.15
  // that a remainder would cause.
  int lowerHalf = 0;
  for (int draw = 0; draw < kDraws; ++draw)
    if (RandomBelow(kBound) < kBound / 2) ++lowerHalf;
  // Standard deviation of the share: 0.0016.
  EXPECT_NEAR(lowerHalf / double{kDraws}, 0.5, 0.01);
}

// Each call makes a new source, so the result depends on the arguments alone and always starts at
// the beginning of the seed's sequence.
std::vector<uint32_t> Draws(uint64_t seed, uint32_t bound, size_t count) {
  auto source = SeededSource(seed);
  std::vector<uint32_t> draws;
  for (size_t i = 0; i < count; ++i) draws.push_back(source(bound));
  return draws;
}

TEST(SeededSource, SameSeedSameDrawsAndNeighbouringSeedsUnrelated) {
  EXPECT_EQ(Draws(7, 1000, 200), Draws(7, 1000, 200));
  // The bound of 2^31 makes chance matches between the 200 pairs very unlikely. With a small bound
  // some would be expected.
  const std::vector<uint32_t> seven = Draws(7, 1u << 31, 200), eight = Draws(8, 1u << 31, 200);
  size_t equal = 0;
  for (size_t i = 0; i < seven.size(); ++i) equal += seven[i] == eight[i];
  EXPECT_EQ(equal, 0u);
}

TEST(SeededSource, CopiesOfTheSourceShareOneSequence) {
  auto source = SeededSource(3);
  auto copy = source;
  // The two draws happen in this order. If the copy had its own state, it would repeat the first
  // number instead of giving the second.
  const uint32_t first = source(1u << 31), second = copy(1u << 31);
  const std::vector<uint32_t> alone = Draws(3, 1u << 31, 2);
  EXPECT_EQ(first, alone[0]);
  EXPECT_EQ(second, alone[1]);
}

TEST(SeededSource, DrawsStayBelowTheBoundAndFillItEvenly) {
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
  // With the largest bound, the bound itself is the one 32-bit value that must not appear.
  for (const uint32_t draw : Draws(12, 4294967295u, 1000)) ASSERT_LT(draw, 4294967295u);
}

// The hot loop's source: each kind it recognises draws what the source itself would.
TEST(DrawSource, SeededSourceGivesItsSequenceAndCopiesShareIt) {
  const DrawSource draws(SeededSource(21));
  const DrawSource copy = draws;
  const std::vector<uint32_t> alone = Draws(21, 1000, 4);
  // Drawing in turn from the original and the copy has to walk through one sequence: first,
  // second, third number.
  EXPECT_EQ(draws(1000), alone[0]);
  EXPECT_EQ(copy(1000), alone[1]);
  EXPECT_EQ(draws(1000), alone[2]);
  const ScopedRandomSource seededThread(SeededSource(21));
  EXPECT_EQ(RandomBelow(1000), alone[0]) << "the thread's seeded source draws the same way";
}

TEST(DrawSource, RandomBelowFollowsTheSourceTheThreadHasAtEachDraw) {
  // Made before either replacement below, so the source has to be looked up at each draw. One
  // fixed here would miss both.
  const DrawSource draws(RandomBelow);
  {
    const ScopedRandomSource fours([](uint32_t) { return 4u; });
    EXPECT_EQ(draws(10), 4u);
  }
  const ScopedRandomSource seeded(SeededSource(3));
  EXPECT_EQ(draws(1u << 31), Draws(3, 1u << 31, 1)[0]);
}

TEST(DrawSource, AnyOtherSourceIsCalledAsItIs) {
  std::vector<uint32_t> bounds;
  // The callable notes the bounds in a vector outside itself, so calls through the copy are
  // recorded there too, and a changed, dropped or repeated call would show.
  const DrawSource draws([&bounds](uint32_t bound) {
    bounds.push_back(bound);
    return bound / 2;
  });
  const DrawSource copy = draws;
  EXPECT_EQ(draws(10), 5u);
  EXPECT_EQ(copy(100), 50u);
  EXPECT_EQ(bounds, (std::vector<uint32_t>{10, 100}));
}

}  // namespace

}  // namespace antpath

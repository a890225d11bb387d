// Tests of the pairs' witnesses: what a pair is, and the pairs a box hands back.

#include "search/pair_witnesses.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace antpath {

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

TEST(PairWitnesses, TellsAPairsStateFromEitherEnd) {
  PairWitnesses witnesses;
  witnesses.Reserve(4);
  EXPECT_EQ(witnesses.Of(1, 2), PairWitnesses::kUnknown);
  witnesses.Join(1, 2);
  witnesses.Block(3, 0, 7);
  EXPECT_EQ(witnesses.Of(2, 1), PairWitnesses::kJoined);
  EXPECT_EQ(witnesses.Of(0, 3), 7u);
  witnesses.Reserve(40);  // what is known stays
  EXPECT_EQ(witnesses.Of(2, 1), PairWitnesses::kJoined);
  EXPECT_EQ(witnesses.Of(0, 3), 7u);
  witnesses.Forget(3);
  EXPECT_EQ(witnesses.Of(0, 3), PairWitnesses::kUnknown);
  EXPECT_EQ(witnesses.Of(2, 1), PairWitnesses::kJoined);
}

// A box hands back the pairs it still witnesses, each once, lower slot first: not those joined
// or forgotten since, and a pair blocked by it again after a forget only once.
TEST(PairWitnesses, HandsBackEachPairTheBoxStillBlocksOnce) {
  PairWitnesses witnesses;
  witnesses.Reserve(6);
  witnesses.Block(4, 1, 2);
  witnesses.Block(0, 5, 2);
  witnesses.Block(2, 3, 2);
  witnesses.Block(0, 1, 9);
  witnesses.Join(2, 3);
  witnesses.Forget(5);
  witnesses.Block(5, 0, 2);
  EXPECT_EQ(witnesses.TakeBlockedBy(2), (Pairs{{1, 4}, {0, 5}}));
  EXPECT_EQ(witnesses.TakeBlockedBy(2), Pairs{});
  EXPECT_EQ(witnesses.TakeBlockedBy(9), (Pairs{{0, 1}}));
}

// A pair forgotten and blocked again many times, past every compaction of the box's list.
TEST(PairWitnesses, KeepsItsListsShortUnderManyForgets) {
  PairWitnesses witnesses;
  witnesses.Reserve(3);
  for (int round = 0; round < 5000; ++round) {
    witnesses.Forget(2);
    witnesses.Block(2, 1, 0);
    witnesses.Block(0, 2, 0);
  }
  EXPECT_EQ(witnesses.TakeBlockedBy(0), (Pairs{{1, 2}, {0, 2}}));
}

}  // namespace

}  // namespace antpath

// The queue of four children a node against the standard library's binary heap.

#include "search/four_way_heap.h"

#include <gtest/gtest.h>

#include <functional>
#include <queue>
#include <random>
#include <vector>

namespace antpath {
namespace {

// Built from entries of every count up to 40, then pushed to and taken from at random, it gives
// the entries in the order the binary heap gives them.
TEST(FourWayHeap, GivesTheLeastFirstAsABinaryHeap) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(0, 50), action(0, 2);
  for (int count = 0; count <= 40; ++count) {
    SCOPED_TRACE(testing::Message() << count << " entries to begin with");
    std::vector<int> entries;
    for (int i = 0; i < count; ++i) entries.push_back(value(random));
    FourWayHeap<int> heap(entries);
    std::priority_queue<int, std::vector<int>, std::greater<>> expected(entries.begin(),
                                                                        entries.end());
    for (int step = 0; step < 200; ++step) {
      ASSERT_EQ(heap.empty(), expected.empty());
      if (!expected.empty() && action(random) == 0) {
        EXPECT_EQ(heap.top(), expected.top());
        heap.pop();
        expected.pop();
      } else {
        const int v = value(random);
        heap.push(v);
        expected.push(v);
      }
    }
    for (; !expected.empty(); expected.pop(), heap.pop()) {
      ASSERT_FALSE(heap.empty());
      EXPECT_EQ(heap.top(), expected.top());
    }
    EXPECT_TRUE(heap.empty());
  }
}

}  // namespace
}  // namespace antpath

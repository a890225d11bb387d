#include "search/yard.h"

#include <gtest/gtest.h>

TEST(Yard, NewYardIsEmpty) {
  tYard yard(20, 15);
  EXPECT_EQ(yard.sizeX, 20.0f);
  EXPECT_EQ(yard.sizeY, 15.0f);
  EXPECT_EQ(yard.nodeCount, 0);
  EXPECT_EQ(yard.blockCount, 0);
}

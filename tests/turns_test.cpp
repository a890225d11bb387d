// Which turns at a corner a shortest walk can take: what the boxes take up at a point, and
// whether a turn wraps it.

#include "search/turns.h"

#include <gtest/gtest.h>

#include <vector>

#include "search/box_grid.h"

namespace antpath {
namespace {

// Bits of one mask: a quarter bit says a box fills that quarter beside the point, a ray bit that a
// box of no width runs that way from it. North is towards larger y.
constexpr uint32_t kNorthEast = 1u << 0, kNorthWest = 1u << 1, kSouthWest = 1u << 2;
constexpr uint32_t kRayUp = 1u << 5, kRayDown = 1u << 7;

TEST(Turns, ObstaclesAtAPoint) {
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    Point at;
    uint32_t obstacles;
  };
  const Case cases[] = {
      {"a box's lower left corner", {{0, 0, 2, 2}}, {0, 0}, kNorthEast},
      {"a point of a box's bottom edge", {{0, 0, 2, 2}}, {1, 0}, kNorthEast | kNorthWest},
      {"the corner two boxes share", {{0, 0, 2, 2}, {2, 2, 4, 4}}, {2, 2}, kNorthEast | kSouthWest},
      {"the lower end of a box of no width", {{5, 0, 5, 4}}, {5, 0}, kRayUp},
      {"inside a box of no width", {{5, 0, 5, 4}}, {5, 2}, kRayUp | kRayDown},
      {"a box of no size", {{5, 5, 5, 5}}, {5, 5}, 0},
      {"a point beside a box", {{0, 0, 2, 2}}, {3, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TurnObstacles(c.at, c.boxes, BoxGrid(c.boxes)), c.obstacles);
  }
}

// What counts is the angle below 180 degrees between the two directions. From (0, 1) to (1, 0) it
// covers the north-east quarter, so a box there is wrapped; from (-1, 0) to (0, 1) it covers the
// north-west one and misses that box.
TEST(Turns, AShortestWalkWrapsWhatItTurnsAround) {
  struct Case {
    const char* name;
    Point back, out;  // towards the node before and the node after
    uint32_t obstacles;
    bool mayTurn;
  };
  // A ray must lie strictly between the directions: up is between (-1, 1) and (1, 1), but in the
  // last case it coincides with (0, 1), so that turn is refused.
  const Case cases[] = {
      {"down a box's left edge and on along its bottom", {0, 1}, {1, 0}, kNorthEast, true},
      {"a turn inside the box's quarter", {1, 3}, {3, 1}, kNorthEast, true},
      {"a turn away from the box", {-1, 0}, {0, 1}, kNorthEast, false},
      {"a turn with the box on its outer side", {-1, -1}, {1, -1}, kNorthEast, false},
      {"straight on", {-1, 0}, {1, 0}, 0, true},
      {"straight back", {1, 0}, {2, 0}, kNorthEast, false},
      {"around the end of a box of no width", {-1, 1}, {1, 1}, kRayUp, true},
      {"past the end of a box of no width on its other side", {-1, -1}, {1, -1}, kRayUp, false},
      {"a turn that only touches the ray", {-1, 0}, {0, 1}, kRayUp, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MayTurn(c.back, c.out, c.obstacles), c.mayTurn);
  }
}

}  // namespace
}  // namespace antpath

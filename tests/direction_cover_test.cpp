// The set of directions from a point: open wedges, single rays, and the ranges they cover.

#include "search/direction_cover.h"

#include <gtest/gtest.h>

#include <vector>

namespace antpath {
namespace {

// Each case fills a fresh cover and asks about one closed range. Wedges are open at both ends, so
// a direction where two of them meet stays uncovered until a ray fills it.
TEST(DirectionCover, CoversWhatItsWedgesAndRaysHold) {
  struct Wedge {
    Point from, to;
  };
  struct Case {
    const char* name;
    std::vector<Wedge> wedges;
    // Only the direction counts, not the length: {3, 3} closes the gap at {1, 1}.
    std::vector<Point> rays;
    Point from, to;  // a closed range of directions, counterclockwise
    bool covered;
  };
  // The last case goes nearly all the way round, from straight down counterclockwise to {-1, -1},
  // and so needs the rays at angles 0, 90 and 180 degrees.
  const Case cases[] = {
      {"inside an open wedge", {{{1, 0}, {0, 1}}}, {}, {1, 1}, {1, 2}, true},
      {"a wedge holds not its end", {{{1, 0}, {0, 1}}}, {}, {0, 3}, {0, 3}, false},
      {"a range past a wedge's end", {{{1, 0}, {0, 1}}}, {}, {1, 1}, {-1, 1}, false},
      {"two wedges meeting at a ray leave it",
       {{{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}},
       {},
       {2, 1},
       {1, 2},
       false},
      {"a ray of any length closes the gap between them",
       {{{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}},
       {{3, 3}},
       {2, 1},
       {1, 2},
       true},
      {"overlapping wedges", {{{1, 0}, {1, 2}}, {{2, 1}, {-1, 1}}}, {}, {1, 1}, {0, 1}, true},
      {"a ray alone", {}, {{0, 1}}, {0, 2}, {0, 2}, true},
      {"a ray covers no range about it", {}, {{0, 1}}, {1, 3}, {-1, 3}, false},
      {"a wedge across the angle 0", {{{1, -1}, {1, 1}}}, {}, {2, -1}, {2, 1}, true},
      {"a wedge across the angle 0 holds it", {{{1, -1}, {1, 1}}}, {}, {1, 0}, {1, 0}, true},
      {"a range across the angle 0 reaching past the wedge",
       {{{1, -1}, {1, 1}}},
       {},
       {1, -2},
       {1, 1},
       false},
      {"two wedges meeting at the angle 0 leave it",
       {{{1, -1}, {1, 0}}, {{1, 0}, {1, 1}}},
       {},
       {2, -1},
       {2, 1},
       false},
      {"the ray of the angle 0 joins them",
       {{{1, -1}, {1, 0}}, {{1, 0}, {1, 1}}},
       {{5, 0}},
       {2, -1},
       {2, 1},
       true},
      {"a wedge of one direction is empty", {{{1, 2}, {2, 4}}}, {}, {1, 2}, {1, 2}, false},
      {"wedges in every quarter but their rays, and the rays",
       {{{1, 0}, {0, 1}}, {{0, 1}, {-1, 0}}, {{-1, 0}, {0, -1}}, {{0, -1}, {1, 0}}},
       {{1, 0}, {0, 1}, {-1, 0}, {0, -1}},
       {0, -1},
       {-1, -1},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DirectionCover cover;
    for (const Wedge& w : c.wedges) cover.AddWedge(w.from, w.to);
    for (const Point& r : c.rays) cover.AddRay(r);
    EXPECT_EQ(cover.CoversFromTo(c.from, c.to), c.covered);
    // A zero cross product marks a range of one direction, as for {0, 3} to {0, 3}, where 0 * 3 ==
    // 3 * 0; then the single-direction query must agree. Opposite directions would pass this check
    // too, so a new case must not span exactly half a turn.
    if (c.from.x * c.to.y == c.from.y * c.to.x) {
      EXPECT_EQ(cover.Covers(c.from), c.covered);
    }
  }
}

// Two open half planes and the ray between them cover the range from {1, 1} round to {1, -1}.
// Asserting that first shows there was something to clear; {0, 1} lay inside the first wedge.
TEST(DirectionCover, ClearedCoversNothing) {
  DirectionCover cover;
  cover.AddWedge({1, 0}, {-1, 0});
  cover.AddRay({-1, 0});
  cover.AddWedge({-1, 0}, {1, 0});
  ASSERT_TRUE(cover.CoversFromTo({1, 1}, {1, -1}));
  cover.Clear();
  EXPECT_FALSE(cover.Covers({0, 1}));
}

}  // namespace
}  // namespace antpath

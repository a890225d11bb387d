// The corners a sweep outward from each corner joins, against every pair tested one by one.
// Sections:
//   1. Named scenes: touching boxes, a passage of no width, rows of corners on one line, a
//      layout of almost no height.
//   2. Random scenes of touching, overlapping and zero-width boxes, on and off the half-unit
//      lattice.

#include "search/outward_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "random_scenes.h"
#include "search/box_grid.h"
#include "search/edge_ends.h"
#include "search/yard.h"

namespace antpath {
namespace {

using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

struct Layout {
  std::vector<Point> corners;
  std::vector<Box> boxes;
  std::vector<uint32_t> masks;
};

Layout LayoutOf(const RandomScene& scene) {
  auto yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
  yard->visibility = Visibility::kExact;
  Layout layout;
  layout.boxes = GrownBoxes(*yard);
  const BoxGrid grid(layout.boxes);
  std::vector<tNode> nodes = GraphNodes(*yard, 0, 0, 0, 0);
  nodes.erase(nodes.end() - 2, nodes.end());  // the start and the goal
  for (const tNode& node : nodes) {
    layout.corners.push_back({node.x, node.y});
    layout.masks.push_back(EndMask(layout.corners.back(), layout.boxes, grid));
  }
  return layout;
}

// Whether every coordinate is a multiple of 1/4: the sweep's order of directions is then exact,
// and corners on a segment of any direction are passed straight through.
bool OnQuarterLattice(const Layout& layout) {
  const auto whole = [](double v) { return 4 * v == std::floor(4 * v); };
  return std::all_of(layout.boxes.begin(), layout.boxes.end(), [&](const Box& b) {
    return whole(b.x1) && whole(b.y1) && whole(b.x2) && whole(b.y2);
  });
}

// Whether w lies on the open segment from a to b: exactly on its line where the lattice makes
// the cross product exact, along an axis elsewhere.
bool Between(Point w, Point a, Point b, bool lattice) {
  const double cross = (b.x - a.x) * (w.y - a.y) - (b.y - a.y) * (w.x - a.x);
  const bool alongAxis = a.x == b.x || a.y == b.y;
  const bool inside = std::min(a.x, b.x) <= w.x && w.x <= std::max(a.x, b.x) &&
                      std::min(a.y, b.y) <= w.y && w.y <= std::max(a.y, b.y) &&
                      !(w.x == a.x && w.y == a.y) && !(w.x == b.x && w.y == b.y);
  return inside && cross == 0 && (lattice || alongAxis);
}

// Every pair (u, v), v ahead of u, in sight of each other, allowed at both ends and with no other
// corner between them.
Pairs JoinedOneByOne(const Layout& layout) {
  const bool lattice = OnQuarterLattice(layout);
  const std::vector<Point>& p = layout.corners;
  Pairs pairs;
  for (uint32_t u = 0; u < p.size(); ++u)
    for (uint32_t v = 0; v < p.size(); ++v) {
      const bool ahead = p[v].x > p[u].x || (p[v].x == p[u].x && p[v].y > p[u].y);
      if (!ahead || !EndsAllow(p[u], layout.masks[u], p[v], layout.masks[v])) continue;
      const bool blocked = std::any_of(layout.boxes.begin(), layout.boxes.end(), [&](const Box& b) {
        return OpenSegmentCrossesBox(p[u], p[v], b);
      });
      const bool passesCorner = std::any_of(
          p.begin(), p.end(), [&](const Point& w) { return Between(w, p[u], p[v], lattice); });
      if (!blocked && !passesCorner) pairs.insert({u, v});
    }
  return pairs;
}

Pairs JoinedBySweep(const Layout& layout) {
  OutwardSweep sweep(layout.corners, layout.masks, layout.boxes);
  Pairs pairs;
  std::vector<uint32_t> joined;
  for (uint32_t u = 0; u < layout.corners.size(); ++u) {
    sweep.JoinedAhead(u, joined);
    for (const uint32_t v : joined) EXPECT_TRUE(pairs.insert({u, v}).second) << u << " " << v;
  }
  return pairs;
}

void ExpectSweepJoinsAsOneByOne(const Layout& layout) {
  const Pairs expected = JoinedOneByOne(layout), found = JoinedBySweep(layout);
  for (const auto& [u, v] : expected)
    EXPECT_TRUE(found.count({u, v}))
        << "missing (" << layout.corners[u].x << ", " << layout.corners[u].y << ") to ("
        << layout.corners[v].x << ", " << layout.corners[v].y << ")";
  for (const auto& [u, v] : found)
    EXPECT_TRUE(expected.count({u, v}))
        << "extra (" << layout.corners[u].x << ", " << layout.corners[u].y << ") to ("
        << layout.corners[v].x << ", " << layout.corners[v].y << ")";
}

// ---------------------------------------------------------------------------------------------
// 1. Named scenes, robot margin 0.5: the obstacles below are given as grown boxes.

TEST(OutwardSweep, JoinsAsOneByOneOnNamedScenes) {
  struct Case {
    const char* name;
    uint16_t size;
    std::vector<Obstacle> grown;
  };
  const auto row = [](int count, float gap) {
    std::vector<Obstacle> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back({1 + i * (3 + gap), 1, 4 + i * (3 + gap), 4});
    return boxes;
  };
  std::vector<Obstacle> lattice;
  for (int column = 0; column < 6; ++column)
    for (int line = 0; line < 6; ++line)
      lattice.push_back(
          {4.0f * column + 0.5f, 4.0f * line + 0.5f, 4.0f * column + 3.5f, 4.0f * line + 3.5f});
  const Case cases[] = {
      {"a row of boxes whose corners lie on two lines", 40, row(8, 1)},
      {"a row of touching boxes", 40, row(6, 0)},
      {"a passage of no width between two boxes", 20, {{2, 2, 6, 8}, {6, 3, 10, 9}}},
      {"boxes meeting at a corner", 20, {{2, 2, 6, 6}, {6, 6, 10, 10}}},
      {"a lattice of boxes: corners in rows, columns and diagonals", 24, lattice},
      {"a wall of no width across a box", 20, {{2, 2, 8, 8}, {5, 0, 5, 12}}},
      {"walls of no width meeting at their ends", 20, {{2, 5, 8, 5}, {8, 5, 8, 12}, {8, 2, 8, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Obstacle> obstacles;
    for (const Obstacle& g : c.grown)
      obstacles.push_back({g.x1 + 0.5f, g.y1 + 0.5f, g.x2 - 0.5f, g.y2 - 0.5f});
    ExpectSweepJoinsAsOneByOne(LayoutOf({c.size, c.size, 0.5f, obstacles, 0, 0, 0, 0}));
  }
}

// Two boxes far apart along a line and of almost no height: the cells follow the layout's
// length, not its area.
TEST(OutwardSweep, JoinsAsOneByOneOnALayoutOfAlmostNoHeight) {
  Layout layout;
  layout.boxes = {{0, 0, 10, 1e-30}, {20, 0, 30, 1e-30}};
  const BoxGrid grid(layout.boxes);
  for (const Box& b : layout.boxes)
    for (const Point p :
         {Point{b.x1, b.y1}, Point{b.x2, b.y1}, Point{b.x1, b.y2}, Point{b.x2, b.y2}}) {
      layout.corners.push_back(p);
      layout.masks.push_back(EndMask(p, layout.boxes, grid));
    }
  ExpectSweepJoinsAsOneByOne(layout);
}

// ---------------------------------------------------------------------------------------------
// 2. Random scenes

// Every third scene without a robot margin: its boxes of no width stay so when grown.
TEST(OutwardSweep, JoinsAsOneByOneOnCrowdedScenes) {
  SceneMaker maker(2031);
  for (int i = 0; i < 420; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    RandomScene scene = maker.Make(i < 270 ? 12 : 40);
    if (i % 3 == 0) scene.margin = 0;
    ExpectSweepJoinsAsOneByOne(LayoutOf(scene));
  }
}

TEST(OutwardSweep, JoinsAsOneByOneOnSparseScenes) {
  SceneMaker maker(2032);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    ExpectSweepJoinsAsOneByOne(LayoutOf(maker.MakeSparse(60, 20 + 8 * i)));
  }
}

}  // namespace
}  // namespace antpath

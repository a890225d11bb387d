/*
 * Checks the search that shortens a finished walk through a graph, by skipping nodes along direct
 * edges (shortcut) and by swapping a node for a better one (replacement). Small hand-made graphs
 * fix the exact walk expected for each combination of the two moves. Random scenes then check
 * properties instead: the ends stay, no node repeats, the length does not grow and a second search
 * changes nothing. A plain quadratic shortcut serves as the reference for the real one. In all of
 * them the graph is built first, the edge list is taken from it, and the search works on that
 * list.
 */
#include "search/local_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "case_name.h"
#include "hand_graph.h"
#include "search/colony.h"
#include "search/edge_list.h"
#include "search/yard.h"

namespace antpath {

namespace {

using Walk = std::vector<uint32_t>;

// S (0, 0) and G (4, 0) are the last two nodes of every graph here.
constexpr uint32_t kS = 4, kG = 5;

// One hand-made graph and a walk on it. The pairs are the only edges, as indexes into the points;
// the two flags choose which moves Improve may make. An expected walk equal to the given one also
// means that Improve must return false.
struct Case {
  const char* name;
  std::vector<GraphPoint> points;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  Walk walk;
  bool shortcut, replace;
  Walk expected;
};

// a (1, 1), b (2, 2), c (3, 1) above the line S - G.
const std::vector<GraphPoint> kRow = {{1, 1}, {2, 2}, {3, 1}, {9, 9}, {0, 0}, {4, 0}};
// v (1, 3), w (3, 3) high, x (1, 0.5) low; x is joined to S, w and G.
const std::vector<GraphPoint> kHigh = {{1, 3}, {3, 3}, {1, 0.5f}, {9, 9}, {0, 0}, {4, 0}};
// The same indexes name different points: 0 to 2 are a, b, c with kRow and v, w, x with kHigh.
// Point 3 at (9, 9) is in no pair; it fills the place before S and G so that they keep the indexes
// 4 and 5.
constexpr uint32_t kA = 0, kB = 1, kC = 2, kV = 0, kW = 1, kX = 2;

// The two cases on the same kHigh graph show the moves working together. Replacement alone ends at
// S - x - w - G; with the shortcut allowed too, the edge x - G, of no use while v was in the walk,
// drops w and leaves S - x - G, 1.12 + 3.04 = 4.16 long against 8.32 at the start.
const Case kCases[] = {
    {"shortcut skips b along the edge a - c",
     kRow,
     {{kS, kA}, {kA, kB}, {kB, kC}, {kC, kG}, {kA, kC}},
     {kS, kA, kB, kC, kG},
     true,
     false,
     {kS, kA, kC, kG}},
    // S - c - G is sqrt 10 + sqrt 2 = 4.58, S - a - c - G 2 sqrt 2 + 2 = 4.83, S - b - G 5.66.
    {"shortcut takes the shortest of several",
     kRow,
     {{kS, kA}, {kA, kB}, {kB, kC}, {kC, kG}, {kA, kC}, {kS, kC}, {kS, kB}, {kB, kG}},
     {kS, kA, kB, kC, kG},
     true,
     false,
     {kS, kC, kG}},
    {"shortcut without a skipping edge keeps the walk",
     kRow,
     {{kS, kA}, {kA, kB}, {kB, kC}, {kC, kG}},
     {kS, kA, kB, kC, kG},
     true,
     false,
     {kS, kA, kB, kC, kG}},
    // The detour S - x - w is 1.12 + 3.20 against S - v - w, 3.16 + 2.
    {"replacement swaps v for the shorter detour over x",
     kHigh,
     {{kS, kV}, {kV, kW}, {kW, kG}, {kS, kX}, {kX, kW}, {kX, kG}},
     {kS, kV, kW, kG},
     false,
     true,
     {kS, kX, kW, kG}},
    {"a swap opens the shortcut x - G",
     kHigh,
     {{kS, kV}, {kV, kW}, {kW, kG}, {kS, kX}, {kX, kW}, {kX, kG}},
     {kS, kV, kW, kG},
     true,
     true,
     {kS, kX, kG}},
    {"replacement never takes a node of the walk",
     kRow,
     {{kS, kA}, {kA, kB}, {kB, kG}, {kS, kB}},
     {kS, kA, kB, kG},
     false,
     true,
     {kS, kA, kB, kG}},
    // x (2, 1) and y (2, 2) both join S and G: x makes the shorter detour.
    {"replacement takes the shortest detour of several",
     {{2, 3}, {2, 2}, {2, 1}, {9, 9}, {0, 0}, {4, 0}},
     {{kS, 0}, {0, kG}, {kS, 1}, {1, kG}, {kS, 2}, {2, kG}},
     {kS, 0, kG},
     false,
     true,
     {kS, 2, kG}},
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class LocalSearchCase : public testing::TestWithParam<Case> {};

TEST_P(LocalSearchCase, LeavesTheExpectedWalk) {
  const Case& c = GetParam();
  const std::unique_ptr<tYard> yard = HandGraph(c.points, c.pairs);
  // The shared pointer must stay in scope as long as the search: edges is only a reference to what
  // it holds.
  const std::shared_ptr<const EdgeList> list = EdgeList::Of(*yard);
  const EdgeList& edges = *list;
  LocalSearch search(edges, yard->nodeCount);
  Walk walk = c.walk;
  const bool improved = search.Improve(walk, c.shortcut, c.replace);
  EXPECT_EQ(walk, c.expected);
  // The return value has to agree with the walk: true exactly when the walk was changed.
  EXPECT_EQ(improved, c.expected != c.walk);
}

INSTANTIATE_TEST_SUITE_P(LocalSearch, LocalSearchCase, testing::ValuesIn(kCases), ByCaseName());

/// A random walk without repeats from the start to the goal, or none when a dead end comes first.
std::optional<Walk> RandomWalk(const tYard& yard, std::mt19937& generator) {
  const uint32_t goal = yard.nodeCount - 1;
  // The start is the last node but one and the goal the last, the same order as in the hand-made
  // graphs.
  Walk walk = {static_cast<uint32_t>(yard.nodeCount - 2)};
  std::set<uint32_t> visited(walk.begin(), walk.end());
  while (walk.back() != goal) {
    std::vector<uint32_t> open;
    for (const uint32_t next : yard.neighbours[walk.back()])
      if (!visited.count(next)) open.push_back(next);
    // Each step adds an unvisited node, so the loop ends at the goal or here, where all neighbours
    // are already used. The callers then skip this walk.
    if (open.empty()) return std::nullopt;
    walk.push_back(open[generator() % open.size()]);
    visited.insert(walk.back());
  }
  return walk;
}

// Whether each step of the walk is an edge of the yard and no node comes twice.
bool IsSimpleWalk(const tYard& yard, const Walk& walk) {
  const auto joined = [&yard](uint32_t a, uint32_t b) {
    const auto& row = yard.neighbours[a];
    // The binary search needs each row of neighbours in ascending order.
    return std::binary_search(row.begin(), row.end(), b);
  };
  for (size_t i = 1; i < walk.size(); ++i)
    if (!joined(walk[i - 1], walk[i])) return false;
  return std::set<uint32_t>(walk.begin(), walk.end()).size() == walk.size();
}

TEST(LocalSearch, OnRandomWalksKeepsAWalkBetweenTheSameEndsNeverLongerAndEndsAtAFixedPoint) {
  std::mt19937 generator(61);
  int walks = 0, improved = 0;
  for (int scene = 0; scene < 40; ++scene) {
    tYard yard(50, 50);
    yard.robotMargin = 0.5f;
    std::uniform_real_distribution<float> corner(0, 45), side(1, 5);
    for (int b = 0; b < 25; ++b) {
      const float x = corner(generator), y = corner(generator);
      // Corners stay below 45 and sides below 5, so no block reaches past the yard's side of 50.
      yard.AddBlock(x, y, x + side(generator), y + side(generator));
    }
    // The blocks and the margin have to be set by now, as the graph is made for them; the edge
    // list follows from the finished graph.
    PrepareGraph(yard, 0, 0, 50, 50, 1);
    const std::shared_ptr<const EdgeList> list = EdgeList::Of(yard);
    const EdgeList& edges = *list;
    LocalSearch search(edges, yard.nodeCount);
    for (int w = 0; w < 10; ++w) {
      const std::optional<Walk> drawn = RandomWalk(yard, generator);
      if (!drawn) continue;
      Walk walk = *drawn;
      ++walks;
      improved += search.Improve(walk, true, true) ? 1 : 0;
      SCOPED_TRACE(testing::Message() << "scene " << scene << ", walk " << w);
      EXPECT_TRUE(IsSimpleWalk(yard, walk));
      EXPECT_EQ(walk.front(), drawn->front());
      EXPECT_EQ(walk.back(), drawn->back());
      // The small relative margin allows for rounding, as the two lengths are sums over different
      // edges.
      EXPECT_LE(WalkLength(edges, walk), WalkLength(edges, *drawn) * (1 + 1e-6f));
      Walk again = walk;
      EXPECT_FALSE(search.Improve(again, true, true)) << "a second search finds nothing more";
    }
  }
  // Many drawn walks may end in a dead end, so this makes sure that the checks above ran on enough
  // of the 400 attempts.
  EXPECT_GT(walks, 100);
  EXPECT_GT(improved, walks / 2) << "random walks are mostly shortened";
}

/// The shortcut written plainly: the shortest way to each place over the earlier places joined
/// to it, the earliest of equal ones, looked up pair by pair.
Walk PlainShortcut(const EdgeList& edges, const Walk& walk) {
  const size_t n = walk.size();
  // reach[j] is the shortest length found from the start to place j of the walk, before[j] the
  // place it came from. On "shortcut takes the shortest of several" the places S, a, b, c, G are 0
  // to 4: c is reached best from S with 3.16, G from c with 4.58, so before[4] = 3 and before[3] =
  // 0.
  std::vector<double> reach(n, std::numeric_limits<double>::infinity());
  std::vector<size_t> before(n, 0);
  reach[0] = 0;
  double walked = 0;
  for (size_t j = 1; j < n; ++j) {
    walked += edges.StepLength(edges.Find(walk[j - 1], walk[j]));
    for (size_t i = 0; i < j; ++i) {
      const uint32_t slot = edges.SlotOf(walk[i], walk[j]);
      if (slot == EdgeList::kNoSlot) continue;
      const double through = reach[i] + edges.StepLength(slot);
      // The strict comparison leaves the earliest of equally short ways in place, which decides
      // the walk when lengths tie.
      if (through < reach[j]) {
        reach[j] = through;
        before[j] = i;
      }
    }
  }
  // A way merely as long as the walk is no gain, so the walk itself is returned unchanged.
  if (!(reach[n - 1] < walked)) return walk;
  Walk shorter;
  // Follows before from the goal back to the start, which gives the nodes in reverse; the return
  // turns them round.
  for (size_t j = n - 1; j != 0; j = before[j]) shorter.push_back(walk[j]);
  shorter.push_back(walk[0]);
  return Walk(shorter.rbegin(), shorter.rend());
}

// Over 200 nodes, so that a set of nodes takes several words.
TEST(LocalSearch, ShortcutLeavesTheWalkThePlainDynamicProgrammingLeaves) {
  std::mt19937 generator(17);
  int walks = 0, shortened = 0;
  for (int scene = 0; scene < 10; ++scene) {
    tYard yard(100, 100);
    yard.robotMargin = 0.5f;
    std::uniform_real_distribution<float> corner(0, 95), side(1, 4);
    for (int b = 0; b < 60; ++b) {
      const float x = corner(generator), y = corner(generator);
      yard.AddBlock(x, y, x + side(generator), y + side(generator));
    }
    PrepareGraph(yard, 0, 0, 100, 100, 1);
    // The scenes are random, so the size is asserted: a smaller graph would pass without testing
    // sets of several words.
    ASSERT_GT(yard.nodeCount, 192);
    const std::shared_ptr<const EdgeList> edges = EdgeList::Of(yard);
    LocalSearch search(*edges, yard.nodeCount);
    for (int w = 0; w < 30; ++w) {
      const std::optional<Walk> drawn = RandomWalk(yard, generator);
      if (!drawn) continue;
      Walk walk = *drawn;
      ++walks;
      shortened += search.Shortcut(walk) ? 1 : 0;
      // The nodes are compared, not only the lengths, so both have to settle ties in the same way.
      EXPECT_EQ(walk, PlainShortcut(*edges, *drawn)) << "scene " << scene << ", walk " << w;
    }
  }
  EXPECT_GT(walks, 100);
  EXPECT_GT(shortened, walks / 2);
}

}  // namespace

}  // namespace antpath

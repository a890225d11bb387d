// The start-goal length found by the goal-directed search against Dijkstra's on built graphs.

#include "search/start_goal_search.h"

#include <gtest/gtest.h>

#include "hand_graph.h"
#include "random_scenes.h"
#include "search/shortest_path.h"

namespace antpath {

namespace {

TEST(StartGoalDistanceByEstimate, GivesDijkstrasDoubleOnRandomScenes) {
  SceneMaker scenes(77);
  for (const Visibility rule : {Visibility::kRectangle, Visibility::kExact}) {
    for (int s = 0; s < 300; ++s) {
      const auto yard = BuiltYard(scenes.Make(12), rule);
      ASSERT_EQ(StartGoalDistanceByEstimate(*yard), ShortestStartGoalDistance(*yard)) << s;
    }
    // Off the lattice, where walks of nearly one length differ in their last bits.
    for (int s = 0; s < 10; ++s) {
      const auto yard = BuiltYard(scenes.MakeSparse(60, 120), rule);
      ASSERT_EQ(StartGoalDistanceByEstimate(*yard), ShortestStartGoalDistance(*yard)) << s;
    }
  }
}

// Two walks from the start (node 3) to the goal (node 4): over node 0, 2 + 2 long, and over
// node 1, twice the square root of 13; node 2 stands apart. Without the edges to the goal none.
TEST(StartGoalDistanceByEstimate, FindsTheShortestWalkOrNone) {
  const auto yard =
      HandGraph({{2, 0}, {2, 3}, {9, 9}, {0, 0}, {4, 0}}, {{3, 0}, {0, 4}, {3, 1}, {1, 4}});
  EXPECT_EQ(StartGoalDistanceByEstimate(*yard), 4.0);
  const auto apart = HandGraph({{2, 0}, {0, 0}, {4, 0}}, {{1, 0}});
  EXPECT_EQ(StartGoalDistanceByEstimate(*apart), std::nullopt);
}

}  // namespace

}  // namespace antpath

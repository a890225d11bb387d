/*
 * Checks CarryOnto, which brings pheromone and a best walk from a graph to its edited successor,
 * against a slow reference that matches nodes by exact coordinates. Seeded random scenes are
 * edited step by step through one EditableGraph each. Since an edit changes that graph in place,
 * its nodes, edges and shortest walk are taken down beforehand. Both ways then get the same inputs
 * and must agree on pheromone, touched flags and walk.
 */
#include "search/graph_carry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "random_scenes.h"
#include "search/edge_list.h"
#include "search/graph_edit.h"
#include "search/shortest_path.h"
#include "search/yard.h"

namespace antpath {

namespace {

using Place = std::pair<float, float>;

// CarryOnto as plainly as it can be said: every node matched by its place (the first of several
// there), every edge of the graph after looked up among those of its matched ends before.
CarriedGraph PlainCarry(const tYard& before, const EdgeList& beforeEdges,
                        const std::vector<float>& pheromone, const std::vector<uint32_t>& walk,
                        const tYard& after, const EdgeList& afterEdges, float fresh) {
  std::map<Place, uint32_t> byPlace;
  // emplace leaves a key already present alone, so the lowest index wins where nodes share a
  // place.
  for (uint32_t i = 0; i < before.nodeCount; ++i)
    byPlace.emplace(Place{before.nodes[i]->x, before.nodes[i]->y}, i);
  // Two nodes after may match the same node before, when both stand at its place.
  std::vector<std::optional<uint32_t>> match(after.nodeCount);
  for (uint32_t j = 0; j < after.nodeCount; ++j)
    if (const auto found = byPlace.find({after.nodes[j]->x, after.nodes[j]->y});
        found != byPlace.end())
      match[j] = found->second;
  // A node without a match is skipped below, so it stays touched and its slots keep the fresh
  // value.
  CarriedGraph carried{std::vector<float>(afterEdges.SlotCount(), fresh),
                       std::vector<bool>(after.nodeCount, true),
                       {}};
  for (uint32_t j = 0; j < after.nodeCount; ++j) {
    if (!match[j]) continue;
    uint32_t kept = 0;
    for (uint32_t slot = afterEdges.First(j); slot < afterEdges.First(j + 1); ++slot) {
      const std::optional<uint32_t> to = match[afterEdges.To(slot)];
      const uint32_t old = to ? beforeEdges.SlotOf(*match[j], *to) : EdgeList::kNoSlot;
      if (old == EdgeList::kNoSlot) continue;
      carried.pheromone[slot] = pheromone[old];
      ++kept;
    }
    // Untouched means no edge lost and none gained. With 4 edges before, 3 after and 3 kept, 3 < 4
    // shows the loss; with 3 before, 4 after and 3 kept, the second test shows the gain.
    const uint32_t degreeBefore = before.nodes[*match[j]]->degree;
    carried.touched[j] = kept < degreeBefore || kept < after.nodes[j]->degree;
  }
  for (const uint32_t node : walk) {
    // An empty match equals no number, so new nodes are passed over; of several matches the lowest
    // index is taken.
    uint32_t j = 0;
    while (j < after.nodeCount && match[j] != node) ++j;
    // A lost node or a missing edge between successive nodes drops the whole walk, while pheromone
    // and flags are still returned.
    if (j == after.nodeCount ||
        (!carried.bestWalk.empty() &&
         afterEdges.SlotOf(carried.bestWalk.back(), j) == EdgeList::kNoSlot))
      return {carried.pheromone, carried.touched, {}};
    carried.bestWalk.push_back(j);
  }
  // Start and goal are the last two nodes. A new box corner on the goal's old place has a lower
  // number and is found first, so a walk ending there is cleared.
  if (!carried.bestWalk.empty() && (carried.bestWalk.front() != after.nodeCount - 2 ||
                                    carried.bestWalk.back() != after.nodeCount - 1))
    carried.bestWalk.clear();
  return carried;
}

// A copy of the graph's nodes and degrees, all CarryOnto reads of the graph before.
std::unique_ptr<tYard> NodesOf(const tYard& graph) {
  auto copy = std::make_unique<tYard>(static_cast<uint16_t>(graph.sizeX),
                                      static_cast<uint16_t>(graph.sizeY));
  for (const auto& node : graph.nodes) copy->nodes.push_back(std::make_unique<tNode>(*node));
  // The count is a field of its own that push_back does not update.
  copy->nodeCount = graph.nodeCount;
  return copy;
}

// Random scenes of touching and overlapping boxes on a lattice, where corners meet and nodes
// share places, edited at random: after each edit the pheromone of random values and the
// shortest walk before it are carried as the plain way carries them.
TEST(GraphCarry, CarryingGivesWhatMatchingEveryEdgeByItsEndsGives) {
  SceneMaker maker(808);
  std::mt19937 draws(81);
  const auto whole = [&draws](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(draws);
  };
  for (int i = 0; i < 30; ++i) {
    const RandomScene scene = maker.Make(10);
    SCOPED_TRACE(testing::Message() << "scene " << i);
    auto model = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    model->visibility = i % 2 == 0 ? Visibility::kRectangle : Visibility::kExact;
    EditableGraph graph(*model, scene.startX, scene.startY, scene.goalX, scene.goalY);
    for (int e = 0; e < 20; ++e) {
      SCOPED_TRACE(testing::Message() << "edit " << e);
      const std::unique_ptr<tYard> before = NodesOf(graph.Yard());
      const auto beforeEdges = EdgeList::Measured(graph.Yard(), 1);
      std::vector<float> pheromone(beforeEdges->SlotCount());
      // Values run from 0.25 to 2 in exact quarters, never the fresh 5, so a carried slot cannot
      // pass for a fresh one.
      for (float& value : pheromone) value = static_cast<float>(whole(1, 8)) * 0.25f;
      const std::vector<uint32_t> walk = ShortestStartGoalPath(graph.Yard());
      const float x = static_cast<float>(whole(0, 2 * scene.sizeX)) * 0.5f;
      const float y = static_cast<float>(whole(0, 2 * scene.sizeY)) * 0.5f;
      const float size = static_cast<float>(whole(0, 6)) * 0.5f;
      const size_t boxes = graph.BoxCount();
      // Without boxes only adding is possible: the other box edits would draw an index from 0 to
      // -1.
      switch (boxes == 0 ? 0 : whole(0, 3)) {
        case 0:
          graph.AddBox(x, y, x + size, y + size);
          break;
        case 1:
          graph.RemoveBox(static_cast<size_t>(whole(0, static_cast<int>(boxes) - 1)));
          break;
        case 2:
          graph.MoveBox(static_cast<size_t>(whole(0, static_cast<int>(boxes) - 1)), x, y, x + size,
                        y + size);
          break;
        default:
          graph.MoveGoal(static_cast<uint16_t>(whole(0, scene.sizeX)),
                         static_cast<uint16_t>(whole(0, scene.sizeY)));
      }
      const auto afterEdges = EdgeList::Measured(graph.Yard(), 1);
      const CarriedGraph carried =
          CarryOnto(*before, *beforeEdges, pheromone, walk, graph.Yard(), *afterEdges, 5);
      const CarriedGraph expected =
          PlainCarry(*before, *beforeEdges, pheromone, walk, graph.Yard(), *afterEdges, 5);
      EXPECT_EQ(carried.pheromone, expected.pheromone);
      EXPECT_EQ(carried.touched, expected.touched);
      EXPECT_EQ(carried.bestWalk, expected.bestWalk);
    }
  }
}

}  // namespace

}  // namespace antpath

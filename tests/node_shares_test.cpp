/*
 * Checks that the shares and leaders kept for each node's edges stay right while the pheromone
 * trails change. One NodeShares lives through a random series of changes; after each change a few
 * nodes are read from it and compared with shares from a new object and leaders from a full sort.
 * The kept object reads the same trails that the test changes, so it has to notice each change by
 * itself.
 */
#include "search/node_shares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "random_scenes.h"
#include "search/edge_list.h"
#include "search/pheromone_trails.h"
#include "search/transition_weights.h"
#include "search/yard.h"

namespace antpath {

namespace {

/// The shares of the node's edges worked out afresh from the trails.
std::vector<float> Fresh(const EdgeList& edges, const PheromoneTrails& trails, uint32_t node) {
  NodeShares fresh(edges, trails, false);
  const float* shares = fresh.At(node);
  // Copies the shares into a vector, because the pointer leads into fresh, which ends with this
  // function. The count is the distance between the first edges of this node and the next.
  return {shares, shares + (edges.First(node + 1u) - edges.First(node))};
}

/// The node's leaders by a sort of all its places: by weight, the first of equal ones first.
std::vector<uint32_t> SortedLeaders(const EdgeList& edges, const PheromoneTrails& trails,
                                    uint32_t node) {
  std::vector<uint32_t> places(edges.First(node + 1u) - edges.First(node));
  for (size_t p = 0; p < places.size(); ++p) places[p] = static_cast<uint32_t>(p);
  // Places count from the node's first edge, so that edge is added back to find the weight. The
  // sort must be stable: equal weights then stay in the order of their places.
  std::stable_sort(places.begin(), places.end(), [&](uint32_t a, uint32_t b) {
    return trails.Weight(edges.First(node) + a) > trails.Weight(edges.First(node) + b);
  });
  // Cuts a longer list down to the leaders and fills a shorter one up with kNoLeader, so the
  // result has kLeaders entries for any node, even one without edges.
  places.resize(NodeShares::kLeaders, NodeShares::kNoLeader);
  return places;
}

/// A walk of random steps without repeats from the start, at most 12 nodes.
std::vector<uint32_t> RandomWalk(const tYard& yard, std::mt19937& generator) {
  std::vector<uint32_t> walk = {static_cast<uint32_t>(yard.nodeCount - 2)};
  for (int step = 0; step < 12; ++step) {
    const std::vector<uint32_t>& next = yard.neighbours[walk.back()];
    if (next.empty()) break;
    const uint32_t node = next[generator() % next.size()];
    // A step back onto the walk ends it there, so the walk may be short, but it holds no node
    // twice.
    if (std::find(walk.begin(), walk.end(), node) != walk.end()) break;
    walk.push_back(node);
  }
  return walk;
}

// Every change of the trails in random order, the shares and leaders read at random nodes
// between them.
TEST(NodeShares, KeptSharesAndLeadersAreThoseWorkedOutAfresh) {
  SceneMaker scenes(5);
  std::mt19937 generator(9);
  int compared = 0;
  for (int trial = 0; trial < 30; ++trial) {
    const RandomScene scene = scenes.Make(12);
    // The Start action refuses a goal on the start.
    if (scene.startX == scene.goalX && scene.startY == scene.goalY) continue;
    std::unique_ptr<tYard> yard = BuiltYard(scene, Visibility::kExact);
    yard->ApplyBeta(2);
    const std::shared_ptr<const EdgeList> edges = EdgeList::Of(*yard);
    const TransitionWeights weights(*yard, *edges, Heuristic::kGoal, 3, 2);
    // The bounds are on in every other trial, so the changes are tried both with and without them.
    const ColonyVariant variant{.persistence = 0.8f, .maxMinBounds = trial % 2 == 0};
    PheromoneTrails trails(*yard, *edges, edges->PheromoneOf(*yard), weights, variant,
                           static_cast<uint8_t>(1 + trial % 5));
    // Made before the first change and kept for the whole trial; a new object for each read would
    // make the comparison empty.
    NodeShares kept(*edges, trails, true);
    for (int change = 0; change < 40; ++change) {
      // Of the seven equally likely values, 3 and 4 have no case of their own and go to the
      // default, so laying a trail comes up twice as often as any other change.
      switch (generator() % 7) {
        case 0:
          trails.Evaporate();
          break;
        case 5:
          trails.MoveBack(0.2f);
          break;
        case 1:
          trails.Bound(static_cast<float>(5 + generator() % 50));
          break;
        case 2:
          trails.Restart();
          break;
        case 6: {
          const auto node = static_cast<uint32_t>(generator() % yard->nodeCount);
          const std::vector<uint32_t>& next = yard->neighbours[node];
          // Forget is called only in the trials with bounds, and a node without neighbours is
          // passed over because the remainder by zero is undefined.
          if (variant.maxMinBounds && !next.empty())
            trails.Forget(node, next[generator() % next.size()]);
          break;
        }
        default:
          trails.Lay(RandomWalk(*yard, generator), static_cast<float>(10 + generator() % 90));
      }
      // Only six nodes are read after a change, so many nodes go through several changes between
      // two reads and must catch up with all of them at once.
      for (int read = 0; read < 6; ++read) {
        const auto node = static_cast<uint32_t>(generator() % yard->nodeCount);
        const std::vector<float> fresh = Fresh(*edges, trails, node);
        const float* shares = kept.At(node);
        // The floats are compared for exact equality, so kept shares may not drift from fresh ones
        // even by rounding.
        EXPECT_EQ(std::vector<float>(shares, shares + fresh.size()), fresh)
            << "trial " << trial << ", change " << change << ", node " << node;
        const uint32_t* leaders = kept.Leaders(node);
        EXPECT_EQ(std::vector<uint32_t>(leaders, leaders + NodeShares::kLeaders),
                  SortedLeaders(*edges, trails, node))
            << "trial " << trial << ", change " << change << ", node " << node;
        compared += fresh.empty() ? 0 : 1;
      }
    }
  }
  // Nodes without edges compare two empty lists and are not counted. At most 30 * 40 * 6 = 7200
  // reads are possible, and more than 2000 of them must have had something to compare.
  EXPECT_GT(compared, 2000);
}

}  // namespace

}  // namespace antpath

#include "search/changing_colony.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "search/colony_presets.h"
#include "search/shortest_path.h"
#include "wide_scene.h"

namespace antpath {

namespace {

const Clock kStandingClock = [] { return uint32_t{0}; };

const ColonySettings kSettings{
    .antCount = 6, .strategy = 1, .alpha = 1, .beta = 1, .useMaxCycles = true, .maxCycles = 40};

PreparedGraph WideGraph() {
  return PreparedGraph(WideModel(), 2, 10, 58, 10, kSettings.beta);
}

ColonyVariant Preset(const char* name) {
  return FindColonyPreset(name)->variant;
}

/// A place in the plane as exact bits, and an edge as its two end places.
using Place = std::pair<uint32_t, uint32_t>;
using EdgeEnds = std::pair<Place, Place>;

Place PlaceOf(const tNode& node) {
  return {std::bit_cast<uint32_t>(node.x), std::bit_cast<uint32_t>(node.y)};
}

/// Every edge of the graph by its end places with its pheromone, read from the neighbour lists,
/// whose order is the pheromone's.
std::map<EdgeEnds, float> PheromoneByEnds(const tYard& graph, const std::vector<float>& values) {
  std::map<EdgeEnds, float> byEnds;
  size_t slot = 0;
  for (uint32_t i = 0; i < graph.nodeCount; ++i)
    for (const uint32_t j : graph.neighbours[i])
      byEnds[{PlaceOf(*graph.nodes[i]), PlaceOf(*graph.nodes[j])}] = values.at(slot++);
  return byEnds;
}

/// The places of the nodes that are new, or whose neighbours' places differ from before.
std::set<Place> TouchedPlaces(const std::map<EdgeEnds, float>& before,
                              const std::map<EdgeEnds, float>& after) {
  std::map<Place, std::set<Place>> neighboursBefore, neighboursAfter;
  for (const auto& [ends, value] : before) neighboursBefore[ends.first].insert(ends.second);
  for (const auto& [ends, value] : after) neighboursAfter[ends.first].insert(ends.second);
  std::set<Place> touched;
  for (const auto& [place, neighbours] : neighboursAfter)
    if (neighboursBefore[place] != neighbours) touched.insert(place);
  return touched;
}

std::vector<std::optional<float>> BestAfterEachCycle(ChangingColony& colony,
                                                     const std::vector<SceneChange>& changes) {
  std::vector<std::optional<float>> best;
  while (colony.Cycle()) {
    const ColonyOutcome& outcome = colony.Outcome();
    best.push_back(outcome.bestPath.empty() ? std::nullopt
                                            : std::optional<float>(outcome.bestLength));
    const uint16_t cycle = outcome.cycle;
    for (const SceneChange& change : changes)
      if (change.cycle == cycle) colony.Apply(change);
  }
  return best;
}

TEST(ChangingColony, AChangeThatChangesNothingGoesOnAsTheRunWithoutIt) {
  for (const char* preset : {"rule", "shortest"}) {
    SCOPED_TRACE(preset);
    const PreparedGraph graph = WideGraph();
    const ColonyVariant variant = Preset(preset);
    const RandomSource unchangedDraws = SeededSource(5), changedDraws = SeededSource(5);
    ChangingColony unchanged(graph, kSettings, variant, unchangedDraws, kStandingClock);
    ChangingColony changed(graph, kSettings, variant, changedDraws, kStandingClock);
    // The same beta builds the same graph again; the same alpha weighs the same.
    const std::vector<SceneChange> same = {SettingChange(12, ColonySetting::kBeta, 1),
                                           SettingChange(12, ColonySetting::kAlpha, 1)};
    const std::vector<std::optional<float>> expected = BestAfterEachCycle(unchanged, {});
    EXPECT_EQ(BestAfterEachCycle(changed, same), expected);
    EXPECT_EQ(changed.Pheromone(), unchanged.Pheromone());
    EXPECT_EQ(changed.Restarts(), unchanged.Restarts());
  }
}

TEST(ChangingColony, EachReactionMovesThePheromoneAroundTheChangeBackToItsStart) {
  struct Case {
    const char* name;
    ChangeReaction reaction;
    bool touchedStartAgain;  ///< edges at a touched node hold the start value
    bool farKept;            ///< edges far from every touched node keep their value
    bool allStartAgain;
  };
  const Case cases[] = {
      {"keep", ChangeReaction::kKeep, false, true, false},
      {"restart", ChangeReaction::kRestart, true, false, true},
      {"eta", ChangeReaction::kEta, true, true, false},
      {"tau", ChangeReaction::kTau, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedGraph graph = WideGraph();
    ColonyVariant variant;
    variant.change = c.reaction;
    const RandomSource draws = SeededSource(3);
    ChangingColony colony(graph, kSettings, variant, draws, kStandingClock);
    for (int cycle = 0; cycle < 10; ++cycle) colony.Cycle();
    const std::map<EdgeEnds, float> before = PheromoneByEnds(colony.Graph(), colony.Pheromone());
    colony.Apply(AddBoxChange(10, {20, 13, 22, 15}));
    const std::map<EdgeEnds, float> after = PheromoneByEnds(colony.Graph(), colony.Pheromone());
    const std::set<Place> touched = TouchedPlaces(before, after);
    ASSERT_FALSE(touched.empty());
    const float radius = kEtaRadiusShare * std::hypot(60.0f, 20.0f);
    const auto far = [&](const Place& place) {
      for (const Place& t : touched)
        if (std::hypot(std::bit_cast<float>(place.first) - std::bit_cast<float>(t.first),
                       std::bit_cast<float>(place.second) - std::bit_cast<float>(t.second)) <
            radius)
          return false;
      return true;
    };
    size_t kept = 0, fresh = 0, farEdges = 0;
    for (const auto& [ends, value] : after) {
      const auto old = before.find(ends);
      const float carried = old == before.end() ? 1 : old->second;
      (old == before.end() ? fresh : kept) += 1;
      EXPECT_GE(value, std::min(carried, 1.0f));
      EXPECT_LE(value, std::max(carried, 1.0f));
      if (c.allStartAgain) {
        EXPECT_EQ(value, 1);
      }
      if (touched.contains(ends.first) || touched.contains(ends.second)) {
        EXPECT_EQ(value, c.touchedStartAgain ? 1 : carried);
      } else if (far(ends.first) && far(ends.second)) {
        ++farEdges;
        if (c.farKept) {
          EXPECT_EQ(value, carried);
        }
      }
      if (c.reaction == ChangeReaction::kKeep) {
        EXPECT_EQ(value, carried);
      }
    }
    EXPECT_GT(kept, 0u);
    EXPECT_GT(fresh, 0u);
    EXPECT_GT(farEdges, 0u);
  }
}

TEST(ChangingColony, TheBestWalkStaysUnlessTheChangeCutsIt) {
  const PreparedGraph graph = WideGraph();
  const ColonyVariant variant = Preset("shortest");
  for (const bool acrossTheWalk : {false, true}) {
    SCOPED_TRACE(acrossTheWalk ? "a box across the best walk" : "a box beside it");
    const RandomSource draws = SeededSource(11);
    ChangingColony colony(graph, kSettings, variant, draws, kStandingClock);
    for (int cycle = 0; cycle < 20; ++cycle) colony.Cycle();
    const ColonyOutcome before = colony.Outcome();
    ASSERT_GE(before.bestPath.size(), 2u);
    const tNode& a = *before.bestPath[0];
    const tNode& b = *before.bestPath[1];
    const float x = (a.x + b.x) / 2, y = (a.y + b.y) / 2;
    const ChangeBox box = acrossTheWalk ? ChangeBox{x - 0.1f, y - 0.1f, x + 0.1f, y + 0.1f}
                                        : ChangeBox{0, 0, 0.5f, 0.5f};
    colony.Apply(AddBoxChange(20, box));
    if (acrossTheWalk) {
      EXPECT_TRUE(colony.Outcome().bestPath.empty());
      EXPECT_FALSE(colony.Outcome().found);
    } else {
      EXPECT_EQ(colony.Outcome().bestLength, before.bestLength);
      EXPECT_EQ(colony.Outcome().bestPath.size(), before.bestPath.size());
    }
    while (colony.Cycle()) {
    }
    const std::optional<double> optimum = ShortestStartGoalDistance(colony.Graph());
    ASSERT_TRUE(optimum);
    ASSERT_TRUE(colony.Outcome().found);
    EXPECT_GE(colony.Outcome().bestLength, *optimum - 1e-3);
    EXPECT_EQ(colony.Outcome().cycle, 40);
  }
}

}  // namespace

}  // namespace antpath

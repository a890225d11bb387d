/*
 * Runs ant colonies whose scene or settings change between cycles and checks what a change does to
 * the pheromone, the best walk and the graph. Each test alternates Cycle and Apply, then compares
 * the colony either with its own state before the change or with a second colony fed from an
 * equally seeded random source. Pheromone is a flat list in the order of the graph's neighbour
 * lists, so values are matched across a change by the places of an edge's ends, not by position.
 * The last test drives random schedules through an edited graph and a rebuilt one, which must
 * agree to the bit.
 */
#include "search/changing_colony.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "random_scenes.h"
#include "search/colony_presets.h"
#include "search/shortest_path.h"
#include "wide_model.h"

namespace antpath {

namespace {

// Time stands at 0 throughout, so the results cannot depend on how fast the machine runs.
const Clock kStandingClock = [] { return uint32_t{0}; };

// The 40 cycles leave room for the changes made after cycles 10, 12 and 20, and the tests below
// rely on the number: one expects the run to end at exactly 40. The beta here also builds the wide
// graph, which makes a later change to beta 1 a change to the same value.
const ColonySettings kSettings{
    .antCount = 6, .strategy = 1, .alpha = 1, .beta = 1, .useMaxCycles = true, .maxCycles = 40};

PreparedGraph WideGraph() {
  return PreparedGraph(WideModel(), 2, 10, 58, 10, kSettings.beta);
}

// The result is dereferenced unchecked, so `name` must be an existing preset.
ColonyVariant Preset(const char* name) {
  return FindColonyPreset(name)->variant;
}

/// A place in the plane as exact bits, and an edge as its two end places.
using Place = std::pair<uint32_t, uint32_t>;
using EdgeEnds = std::pair<Place, Place>;

// Bits compare exactly and can serve as map keys. Their order says nothing about position in the
// plane, so distances need the floats cast back.
Place PlaceOf(const tNode& node) {
  return {std::bit_cast<uint32_t>(node.x), std::bit_cast<uint32_t>(node.y)};
}

/// Every edge of the graph by its end places with its pheromone, read from the neighbour lists,
/// whose order is the pheromone's.
std::map<EdgeEnds, float> PheromoneByEnds(const tYard& graph, const std::vector<float>& values) {
  // Node indexes can shift when a change adds or removes nodes, while places stay, so places make
  // the key. `slot` moves on once per neighbour entry, in the order of the values. An edge listed
  // from both ends has two entries here, one per direction.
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
  // Looking up a new place in `neighboursBefore` creates an empty set, which differs from the
  // node's real neighbours and so marks it as touched. Places that have vanished are not reported,
  // because the loop runs over the later state only.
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
  // The best is recorded before the changes of that cycle are applied, so a change at cycle 12 can
  // first show in the entry of the cycle after it. No walk at all is stored as nullopt, distinct
  // from any length.
  std::vector<std::optional<float>> best;
  while (colony.Cycle()) {
    const ColonyOutcome& outcome = colony.Outcome();
    best.push_back(outcome.bestPath.empty() ? std::nullopt
                                            : std::optional<float>(outcome.bestLength));
    // Copied before the loop, so every change is matched against the cycle just finished, whatever
    // Apply does to the outcome.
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
    // Two sources with one seed rather than one shared source: each colony then sees the same
    // sequence of draws, and a single extra draw in one of them would make the runs part.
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
  // For `tau`, farKept is false only in the sense that nothing is demanded of distant edges beyond
  // the common bounds; `restart` puts every edge back to 1.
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
    // Ten cycles let the pheromone move away from its start value of 1; without them a kept edge
    // and a reset one would look alike.
    for (int cycle = 0; cycle < 10; ++cycle) colony.Cycle();
    const std::map<EdgeEnds, float> before = PheromoneByEnds(colony.Graph(), colony.Pheromone());
    colony.Apply(AddBoxChange(10, {20, 13, 22, 15}));
    const std::map<EdgeEnds, float> after = PheromoneByEnds(colony.Graph(), colony.Pheromone());
    const std::set<Place> touched = TouchedPlaces(before, after);
    ASSERT_FALSE(touched.empty());
    // The diagonal hypot(60, 20) is about 63.2, and the radius is kEtaRadiusShare of that.
    const float radius = kEtaRadiusShare * std::hypot(60.0f, 20.0f);
    // Far means at least the radius away from every touched place. An edge counts as far only when
    // both its ends are, since one near end may be enough to change its value.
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
      // An edge that did not exist before carries the start value 1. Every reaction may only move
      // a value from the carried one towards 1: with 0.4 carried the result must lie in 0.4 to 1,
      // with 3 carried in 1 to 3.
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
    // These counts keep the checks above from passing for want of edges: the change must leave old
    // edges, create new ones and have some far away.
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
    // A copy, not a reference, because it is compared with the outcome after Apply.
    const ColonyOutcome before = colony.Outcome();
    ASSERT_GE(before.bestPath.size(), 2u);
    const tNode& a = *before.bestPath[0];
    const tNode& b = *before.bestPath[1];
    // The middle of the walk's first step. A box reaching 0.1 to each side of it must block that
    // step, whereas the other box sits in the corner at 0, 0, away from the walk.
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
    // The optimum is that of the changed graph, so a walk still measured on the old scene could
    // come out shorter and fail. The margin of 0.001 allows for lengths summed in floats against a
    // double.
    const std::optional<double> optimum = ShortestStartGoalDistance(colony.Graph());
    ASSERT_TRUE(optimum);
    ASSERT_TRUE(colony.Outcome().found);
    EXPECT_GE(colony.Outcome().bestLength, *optimum - 1e-3);
    // The change does not start the count of cycles again.
    EXPECT_EQ(colony.Outcome().cycle, 40);
  }
}

// Random changes that a run can take (CheckChange would let them through): boxes on a lattice
// of half units mostly, so that they touch, overlap, share edges and corners and the ends fall
// on corners, within the area and off the start and the goal; the ends moved off every box;
// settings within their ranges. A scene keeps up to 12 boxes.
class ChangeMaker {
 public:
  explicit ChangeMaker(uint32_t seed) : generator(seed) {}

  // Draws until a change fits. Kinds 0 and 1 add, 2 and 3 move, 4 and 5 remove, 6 moves the start,
  // 7 the goal, 8 and 9 change a setting. A kind that cannot apply falls to a later branch: with
  // 12 boxes an add becomes a move, and with none the kinds 2 to 5 move the goal. `graph` must be
  // the current one, since box numbers and free places are taken from it.
  SceneChange Next(const tYard& graph, uint16_t cycle) {
    for (;;) {
      const int boxes = static_cast<int>(graph.blocks.size());
      const int kind = Whole(0, 9);
      if (kind <= 1 && boxes < 12) {
        const ChangeBox box = Box(graph);
        if (Free(graph, box)) return AddBoxChange(cycle, box);
      } else if (kind <= 3 && boxes > 0) {
        const ChangeBox box = Box(graph);
        if (Free(graph, box)) return MoveBoxChange(cycle, Place(boxes), box);
      } else if (kind <= 5 && boxes > 0) {
        return RemoveBoxChange(cycle, Place(boxes));
      } else if (kind <= 7) {
        const bool start = kind == 6;
        const ChangePoint point{static_cast<uint16_t>(Whole(0, static_cast<int>(graph.sizeX))),
                                static_cast<uint16_t>(Whole(0, static_cast<int>(graph.sizeY)))};
        // The start is the last node but one and the goal the last, so this picks the end that is
        // not being moved. The two may not fall on the same point.
        const tNode& other = *graph.nodes[graph.nodeCount - (start ? 1 : 2)];
        if (Off(graph, point) && !(other.x == point.x && other.y == point.y))
          return PointChange(cycle, start ? ChangeKind::kMoveStart : ChangeKind::kMoveGoal, point);
      } else {
        return Setting(cycle);
      }
    }
  }

 private:
  int Whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator); }
  // A box number counted from 0. `boxes` must be at least 1, or the range would be empty; the
  // callers check that first. Within this class the name hides the Place type above.
  uint32_t Place(int boxes) { return static_cast<uint32_t>(Whole(0, boxes - 1)); }
  // One draw in five lands anywhere below `hi`, the others on multiples of 0.5: for `hi` 4 these
  // are 0, 0.5 and so on up to 4.
  float Coordinate(float hi) {
    if (Whole(0, 4) == 0) return std::uniform_real_distribution<float>(0, hi)(generator);
    return static_cast<float>(Whole(0, static_cast<int>(2 * hi))) * 0.5f;
  }
  // The second corner never lies before the first and is clipped to the area: with a sizeX of 20,
  // x 19 and w 4 give x2 20. A width or height of 0 comes up too, leaving a segment or a point.
  ChangeBox Box(const tYard& graph) {
    const float x = Coordinate(graph.sizeX - 1), y = Coordinate(graph.sizeY - 1);
    const float w = Whole(0, 6) == 0 ? 0 : Coordinate(4), h = Whole(0, 6) == 0 ? 0 : Coordinate(4);
    return {x, y, std::min(x + w, graph.sizeX), std::min(y + h, graph.sizeY)};
  }
  // The border belongs to the box, so an end lying on an edge or a corner counts as held.
  static bool Holds(const ChangeBox& box, float x, float y) {
    return box.x1 <= x && x <= box.x2 && box.y1 <= y && y <= box.y2;
  }
  static bool Free(const tYard& graph, const ChangeBox& box) {
    for (uint32_t end = graph.nodeCount - 2; end < graph.nodeCount; ++end)
      if (Holds(box, graph.nodes[end]->x, graph.nodes[end]->y)) return false;
    return true;
  }
  static bool Off(const tYard& graph, ChangePoint point) {
    for (const auto& block : graph.blocks)
      if (Holds({block->x1, block->y1, block->x2, block->y2}, point.x, point.y)) return false;
    return true;
  }
  // Gives alpha 0.5 to 2, beta 0.5 to 2.5, 1 to 8 ants and rho 0.5 to 0.9. q0 is not drawn.
  SceneChange Setting(uint16_t cycle) {
    switch (Whole(0, 3)) {
      case 0:
        return SettingChange(cycle, ColonySetting::kAlpha, static_cast<float>(Whole(1, 4)) * 0.5f);
      case 1:
        return SettingChange(cycle, ColonySetting::kBeta, static_cast<float>(Whole(1, 5)) * 0.5f);
      case 2:
        return SettingChange(cycle, ColonySetting::kAnts, static_cast<float>(Whole(1, 8)));
      default:
        return SettingChange(cycle, ColonySetting::kRho, static_cast<float>(Whole(5, 9)) * 0.1f);
    }
  }

  std::mt19937 generator;
};

/// The graph built afresh on every change, or edited while it has at most this many nodes.
struct GraphPath {
  const char* name;
  uint32_t mostEditedNodes;
};

// Indexes rather than pointers, as the walks come from two colonies with graphs of their own.
std::vector<uint32_t> WalkOf(const ColonyOutcome& outcome) {
  std::vector<uint32_t> walk;
  for (const tNode* node : outcome.bestPath) walk.push_back(node->index);
  return walk;
}

// Comparing bytes is stricter than comparing floats: 0 and -0 differ here. The sizes must agree
// first, because memcmp reads the length of `values` from both.
void ExpectSameBits(const std::vector<float>& values, const std::vector<float>& expected) {
  ASSERT_EQ(values.size(), expected.size());
  EXPECT_EQ(std::memcmp(values.data(), expected.data(), values.size() * sizeof(float)), 0);
}

// The order of the neighbours must match too, not just the set, because pheromone values are
// stored by it.
void ExpectSameGraph(const tYard& graph, const tYard& expected) {
  ASSERT_EQ(graph.nodeCount, expected.nodeCount);
  for (uint32_t i = 0; i < expected.nodeCount; ++i) {
    EXPECT_EQ(graph.nodes[i]->x, expected.nodes[i]->x) << "node " << i;
    EXPECT_EQ(graph.nodes[i]->y, expected.nodes[i]->y) << "node " << i;
  }
  EXPECT_EQ(graph.neighbours, expected.neighbours);
}

// Random schedules of changes of every kind on random scenes under both rules, made on a colony
// whose graph is edited and on one whose graph is built afresh on every change: cycle by cycle
// the same graph, optimum, best walk and pheromone to the bit. Under every reaction, with the
// rule's variant and the shortest preset (max-min bounds, the goal's heuristic); the colony
// that edits up to 16 nodes goes over to building afresh and back as the scene grows and shrinks.
TEST(ChangingColony, AnEditedGraphWalksAsTheGraphBuiltAfreshOnEveryChange) {
  // A run whose goal a change has cut off ends once its ants have made this many steps.
  ColonySettings settings = kSettings;
  settings.maxAntSteps = 20'000;
  const Visibility rules[] = {Visibility::kRectangle, Visibility::kExact};
  const ChangeReaction reactions[] = {ChangeReaction::kKeep, ChangeReaction::kRestart,
                                      ChangeReaction::kEta, ChangeReaction::kTau};
  const GraphPath edited[] = {{"edited", kMostEditedNodes}, {"edited up to 16 nodes", 16}};
  SceneMaker scenes(34);
  ChangeMaker changes(35);
  int schedules = 0, made = 0;
  for (int s = 0; schedules < 48; ++s) {
    const RandomScene scene = scenes.Make(8);
    std::unique_ptr<tYard> model = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    bool endsFree = !(scene.startX == scene.goalX && scene.startY == scene.goalY);
    for (const Obstacle& box : scene.boxes)
      for (const auto& [x, y] : {std::pair{scene.startX, scene.startY}, {scene.goalX, scene.goalY}})
        endsFree &= !(box.x1 <= x && x <= box.x2 && box.y1 <= y && y <= box.y2);
    // Skipped before `schedules` grows, so an unusable scene does not use up a combination of the
    // settings below.
    if (!endsFree) continue;
    // The number of the schedule is split into the choices, so 32 schedules in a row cover every
    // combination. Schedule 21, for example, takes the exact rule (21 % 2 = 1), eta (10 % 4 = 2),
    // the plain edited path (2 % 2 = 0) and the shortest preset (1 % 2 = 1).
    const Visibility rule = rules[schedules % 2];
    const ChangeReaction reaction = reactions[schedules / 2 % 4];
    const GraphPath& path = edited[schedules / 8 % 2];
    ColonyVariant variant = schedules / 16 % 2 == 0 ? ColonyVariant{} : Preset("shortest");
    variant.change = reaction;
    ++schedules;
    SCOPED_TRACE(testing::Message()
                 << "scene " << s << ", " << path.name << ", rule " << static_cast<int>(rule)
                 << ", reaction " << static_cast<int>(reaction) << ", variant "
                 << (variant.maxMinBounds ? "shortest" : "rule"));
    // Set before the model is moved into the PreparedGraph, which then builds with this rule.
    model->visibility = rule;
    const PreparedGraph graph(std::move(model), scene.startX, scene.startY, scene.goalX,
                              scene.goalY, kSettings.beta);
    const RandomSource editedDraws = SeededSource(7), rebuiltDraws = SeededSource(7);
    ChangingColony colony(graph, settings, variant, editedDraws, kStandingClock,
                          path.mostEditedNodes);
    // A limit of 0 nodes means no graph is small enough to edit, so this colony builds afresh on
    // every change and serves as the reference.
    ChangingColony rebuilt(graph, settings, variant, rebuiltDraws, kStandingClock, 0);
    for (uint16_t cycle = 1; cycle < 40; ++cycle) {
      SCOPED_TRACE(testing::Message() << "cycle " << cycle);
      const bool more = colony.Cycle();
      ASSERT_EQ(rebuilt.Cycle(), more);
      EXPECT_EQ(colony.Outcome().found, rebuilt.Outcome().found);
      EXPECT_EQ(colony.Outcome().bestLength, rebuilt.Outcome().bestLength);
      EXPECT_EQ(WalkOf(colony.Outcome()), WalkOf(rebuilt.Outcome()));
      // An ASSERT inside a helper leaves only that helper; the macro makes its failure end the
      // test, before later cycles repeat the same difference.
      ASSERT_NO_FATAL_FAILURE(ExpectSameBits(colony.Pheromone(), rebuilt.Pheromone()));
      if (!more) break;
      // Drawn once, from one colony's graph, and applied to both. That is sound because the check
      // after each change has shown the two graphs to be the same.
      const SceneChange change = changes.Next(colony.Graph(), cycle);
      colony.Apply(change);
      rebuilt.Apply(change);
      ++made;
      ASSERT_NO_FATAL_FAILURE(ExpectSameGraph(colony.Graph(), rebuilt.Graph()));
      EXPECT_EQ(colony.Optimum(), ShortestStartGoalDistance(rebuilt.Graph()));
      ASSERT_NO_FATAL_FAILURE(ExpectSameBits(colony.Pheromone(), rebuilt.Pheromone()));
    }
  }
  // At most 48 times 39 changes, 1872, are possible. The bound makes sure that runs ending early
  // have not left too little tested.
  EXPECT_GT(made, 1000);
}

}  // namespace

}  // namespace antpath

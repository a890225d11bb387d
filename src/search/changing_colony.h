#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "search/colony.h"
#include "search/colony_variant.h"
#include "search/edge_list.h"
#include "search/graph_change.h"
#include "search/scene_change.h"
#include "search/variant_colony.h"
#include "search/yard.h"

namespace antpath {

class EditableGraph;

/// The most nodes a graph may have for ChangingColony to edit it (EditableGraph, 4 bytes per
/// pair of nodes: 64 MiB here) rather than build it afresh on every change of the scene.
constexpr uint32_t kMostEditedNodes = 4096;

/// A variant colony run one cycle at a time whose world and settings change between cycles.
/// Until the first change it walks exactly as StepVariantColony does. A change of the scene (a
/// box, the start, the goal) makes the graph of the new scene: an EditableGraph, made at the
/// first such change, edits it, or, when the graph has more than `mostEditedNodes` nodes or a
/// box's corners are given right to left or top to bottom, it is built afresh; both give the
/// same graph. Then the edges of the new graph whose end points lie where the ends of an edge of
/// the old one did keep its pheromone, the new edges take the start value (1, or tauMax under
/// max-min bounds), and the variant's ChangeReaction acts. The run's best walk stays when each
/// of its edges is still there (its length is the same), otherwise the run has none until an ant
/// arrives again. Since changes fall between cycles, when every ant goes back to the start
/// anyway, no ant stands on a walk the change has cut. A change of a setting keeps the graph,
/// the pheromone and the best walk; beta measures the edges again to raise their
/// desirabilities. Refers to the random source and the clock, which must outlive it; draws go on
/// from where they were.
class ChangingColony final : public SteppedColony {
 public:
  ChangingColony(const PreparedGraph& graph, const ColonySettings& settings,
                 const ColonyVariant& variant, const RandomSource& random, const Clock& clock,
                 uint32_t mostEditedNodes = kMostEditedNodes);
  ~ChangingColony() override;

  /// Makes the change; it must leave the start and the goal within the area and outside every
  /// box, and name a box that exists.
  void Apply(const SceneChange& change);

  /// The graph walked now: the start and the goal its last two nodes.
  const tYard& Graph() const { return *walked; }
  /// The length of the shortest start-goal walk on Graph(), as ShortestStartGoalDistance gives
  /// it; none when no walk reaches the goal. Found once for each scene.
  std::optional<double> Optimum() const;
  const ColonySettings& Settings() const { return settings; }
  const ColonyVariant& Variant() const { return variant; }

  bool Cycle() override { return colony->Cycle(); }
  const ColonyOutcome& Outcome() const override { return colony->Outcome(); }
  const std::vector<float>& Pheromone() const override { return colony->Pheromone(); }
  size_t AntCount() const override { return colony->AntCount(); }
  AntPlace Ant(size_t k) const override { return colony->Ant(k); }
  uint32_t Restarts() const override { return colony->Restarts(); }
  void ObserveSteps(AntStepObserver observer) override;

 private:
  /// Makes a change of the scene on the editable graph and tells what it did; none when the
  /// graph is to be built afresh instead.
  std::optional<GraphChange> Edit(const SceneChange& change);
  /// Builds the graph of the scene after the change afresh.
  void Rebuild(const SceneChange& change);
  /// Whether an EditableGraph may make the changes of the scene from now on.
  bool Editable() const;
  /// Walks the graph now in Graph(), with `next` its edges, carrying the colony's pheromone and
  /// best walk onto it from the graph of the run's yard; `repair` when the scene has changed.
  void MoveOnto(std::shared_ptr<const EdgeList> next, ColonyMemory& memory, bool repair);

  ColonySettings settings;
  ColonyVariant variant;
  const RandomSource& random;
  const Clock& clock;
  uint32_t mostEditedNodes;
  std::unique_ptr<EditableGraph> editable;  ///< from the first edit of the scene on
  std::unique_ptr<PreparedGraph> rebuilt;   ///< the graph last built afresh
  const tYard* walked;                      ///< the graph given, rebuilt's or editable's
  std::shared_ptr<const EdgeList> edges;    ///< the edges of the graph walked
  bool ownEdges = false;  ///< edges measured here with settings.beta, not the given graph's
  mutable std::optional<std::optional<double>> optimum;  ///< once found for the scene now
  uint16_t startX, startY, goalX, goalY;
  tYard yard{0, 0};                       ///< the copy of the graph walked the colony runs on
  std::unique_ptr<VariantColony> colony;  ///< after the yard: it refers to it
  AntStepObserver onStep;
};

}  // namespace antpath

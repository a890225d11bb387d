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
#include "search/scene_change.h"
#include "search/variant_colony.h"
#include "search/yard.h"

namespace antpath {

/// A variant colony run one cycle at a time whose world and settings change between cycles.
/// Until the first change it walks exactly as StepVariantColony does. A change of the scene (a
/// box, the start, the goal) builds the graph of the new scene afresh; then the edges of the new
/// graph whose end points lie where the ends of an edge of the old one did keep its pheromone,
/// the new edges take the start value (1, or tauMax under max-min bounds), and the variant's
/// ChangeReaction acts. The run's best walk stays when each of its edges is still there (its
/// length is the same), otherwise the run has none until an ant arrives again. Since changes
/// fall between cycles, when every ant goes back to the start anyway, no ant stands on a walk
/// the change has cut. A change of a setting keeps the graph, the pheromone and the best walk;
/// beta builds the graph again to raise its desirabilities. Refers to the random source and the
/// clock, which must outlive it; draws go on from where they were.
class ChangingColony final : public SteppedColony {
 public:
  ChangingColony(const PreparedGraph& graph, const ColonySettings& settings,
                 const ColonyVariant& variant, const RandomSource& random, const Clock& clock);
  ~ChangingColony() override;

  /// Makes the change; it must leave the start and the goal within the area and outside every
  /// box, and name a box that exists.
  void Apply(const SceneChange& change);

  /// The graph walked now: the start and the goal its last two nodes.
  const tYard& Graph() const { return graph->Yard(); }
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
  /// The model of the scene now: its size, boxes, robot margin and visibility rule.
  std::unique_ptr<tYard> Scene() const;
  /// Walks `next` from now on, carrying the colony's pheromone and best walk onto it; `repair`
  /// when the scene has changed.
  void MoveOnto(std::unique_ptr<PreparedGraph> next, ColonyMemory& memory, bool repair);

  ColonySettings settings;
  ColonyVariant variant;
  const RandomSource& random;
  const Clock& clock;
  std::unique_ptr<PreparedGraph> ownGraph;  ///< from the first change of the graph on
  const PreparedGraph* graph;               ///< the graph given first, then ownGraph
  uint16_t startX, startY, goalX, goalY;
  tYard yard{0, 0};
  std::unique_ptr<VariantColony> colony;  ///< after the yard: it refers to it
  AntStepObserver onStep;
};

}  // namespace antpath

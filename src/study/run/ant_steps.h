#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "search/stepped_colony.h"

namespace antpath {

/// What one ant step did.
enum class StepKind : uint8_t {
  kStep,         ///< moved along an edge to the next node
  kArrival,      ///< noticed that it stands at the goal
  kDeadEnd,      ///< found no open neighbour and stands there until the cycle ends
  kBackToStart,  ///< found no open neighbour and started again from the start
  kStepBack,     ///< found no open neighbour and went back to the node before
  kShortened,    ///< at the goal, had its walk replaced by a local search's shorter one
};

/// One ant step of a cycle: which ant, from where to where (the same node when it stays).
struct AntStep {
  uint32_t ant;
  uint32_t from, to;
  StepKind kind;
  std::vector<uint32_t> walk;  ///< kShortened: the walk that replaced the ant's; else empty
  bool operator==(const AntStep&) const = default;
};

/// The ant steps of each cycle of a stepped colony in the order the ants made them, told by
/// the colony's step observer, the local searches' replacements of arrived walks after them:
/// replayed whole, they leave the ants with the walks the cycle's deposit takes. What the colony
/// finds stays the same. Also keeps what the cycle
/// began with: the pheromone and the best walk. Refers to the colony, which must outlive it.
class CycleSteps {
 public:
  /// The ants of `colony` start every cycle at node `start`.
  CycleSteps(SteppedColony& colony, uint32_t start);
  CycleSteps(const CycleSteps&) = delete;
  CycleSteps& operator=(const CycleSteps&) = delete;
  ~CycleSteps();

  /// Forgets the last cycle's steps before the colony makes the next cycle, every ant at the
  /// start with an empty walk.
  void BeginCycle();
  /// The steps of the cycle made since BeginCycle.
  const std::vector<AntStep>& Steps() const { return steps; }
  /// The pheromone of every edge, in edge order, as the cycle began.
  const std::vector<float>& PheromoneBefore() const { return pheromoneBefore; }
  /// The run's best walk as node indices as the cycle began; empty before an arrival.
  const std::vector<uint32_t>& BestWalkBefore() const { return bestWalkBefore; }

 private:
  void Note(size_t ant);

  /// An ant as its last step left it.
  struct Standing {
    uint32_t node;
    size_t walkSize;
    uint32_t stepsBack;
    bool arrived;
  };
  /// The kind of a step that left an ant `after` where it stood `before`.
  static StepKind KindOf(const Standing& before, const AntPlace& after);

  SteppedColony& colony;
  const uint32_t start;
  std::vector<Standing> standing;
  std::vector<AntStep> steps;
  std::vector<float> pheromoneBefore;
  std::vector<uint32_t> bestWalkBefore;
};

/// An ant as a cycle's first steps left it.
struct ReplayedAnt {
  std::vector<uint32_t> walk;  ///< node indices since the cycle began, start first
  uint32_t node;               ///< where it stands
  bool arrived = false;
  bool stuck = false;
};

/// The `antCount` ants after `steps`, the first steps of a cycle, from `start` on.
std::vector<ReplayedAnt> ReplaySteps(std::span<const AntStep> steps, size_t antCount,
                                     uint32_t start);

}  // namespace antpath

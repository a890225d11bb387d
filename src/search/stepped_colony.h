#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "search/colony.h"

class tYard;

namespace antpath {

/// Where an ant stands once a cycle's walking is over, and the walk it made.
struct AntPlace {
  std::span<const uint32_t> walk;  ///< node indices since its last reset, start first
  uint32_t node;                   ///< where it stands; the walk's last node or one step beyond
  bool arrived;                    ///< it reached the goal in this cycle
  bool stuck;                      ///< it stands at a dead end until the cycle ends
  uint32_t stepsBack;              ///< dead ends it has stepped back from since its last reset
};

/// Told after every ant step of a cycle, and after a local search has replaced the walk of an
/// arrived ant, with the ant's place in the colony: Ant(ant) then shows where the step left it
/// and the walk the cycle's deposit takes. It must not change the colony.
using AntStepObserver = std::function<void(size_t ant)>;

/// A colony loop run one cycle at a time, for a run that is watched: it draws, walks, lays
/// pheromone and records exactly as the loop run whole does. Between two cycles the ants stand
/// where the walking left them; they go back to the start when the next cycle begins. Refers to
/// the yard, the settings, the random source and the clock it was made with, which must outlive
/// it.
class SteppedColony {
 public:
  virtual ~SteppedColony() = default;

  /// Performs the next cycle and calls nothing back; false once a stop criterion holds, after
  /// which no further cycle may be performed.
  virtual bool Cycle() = 0;
  /// What the run has found so far; endTimeMs is 0 until the last cycle is over.
  virtual const ColonyOutcome& Outcome() const = 0;
  /// The pheromone of every edge, in the order of the edge list.
  virtual const std::vector<float>& Pheromone() const = 0;
  virtual size_t AntCount() const = 0;
  /// Ant `k` as the last cycle left it; its walk changes with the next cycle.
  virtual AntPlace Ant(size_t k) const = 0;
  /// How often all pheromone has been reset after too many cycles without a shorter walk.
  virtual uint32_t Restarts() const = 0;
  /// From the next step on, `observer` is told of every ant step; an empty one, of none.
  virtual void ObserveSteps(AntStepObserver observer) = 0;
};

/// RunColony on `yard`, a copy made by graph.CopyForRun, one cycle at a time.
std::unique_ptr<SteppedColony> StepColony(tYard& yard, const PreparedGraph& graph,
                                          const ColonySettings& settings,
                                          const RandomSource& random, const Clock& clock);

}  // namespace antpath

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "search/colony.h"
#include "search/colony_variant.h"
#include "search/stepped_colony.h"

class tYard;

namespace antpath {

/// The pheromone of every edge just before a run's last restart, in edge order, and the cycle
/// that ended with that restart; cycle 0 while there was none.
struct BeforeRestart {
  std::vector<float> pheromone;
  uint16_t cycle = 0;
};

/// What a variant colony has learnt by the end of a cycle, to go on with on a changed graph.
struct ColonyMemory {
  ColonyOutcome outcome;           ///< its bestPath refers to the nodes of the graph it walked
  std::vector<uint32_t> bestWalk;  ///< the run's best walk as node indices; empty while none
  std::vector<float> pheromone;    ///< by edge, in the order of the edge list
  float tauMax = 1, tauMin = 0;    ///< the bounds, under max-min bounds
  uint16_t goalHits = 0;
  uint16_t idleCycles = 0;  ///< cycles since the best walk last changed or the last restart
  uint32_t restarts = 0;
};

/// A variant colony run one cycle at a time, which can tell what it has learnt.
class VariantColony : public SteppedColony {
 public:
  virtual ColonyMemory Memory() const = 0;
};

/// The colony loop of a variant on a prepared graph (PrepareGraph), with the rule's cycle:
/// a walking phase with the rule's tests before every step (the 15000 ms cap, a start without
/// neighbours, the goal-arrival, the time limit and maxAntSteps), then, in this order, the local
/// searches on every arrived walk, the best walk (the first arrival, then any strictly shorter
/// one), evaporation, the deposit, the bounds, a restart after too many idle cycles, every ant back
/// to the start, and the rule's end tests. Under walk kAll the goal-arrival count grows with
/// every arrival. With the rule's variant, ColonyVariant{}, a run draws, walks, lays pheromone
/// and records exactly as RunColony does. The run has no tAnt, so `ants` stays empty; the
/// pheromone it leaves stays in the yard too. With `beforeRestart` the run keeps there the
/// pheromone before each restart, the last one staying, and walks as without.
ColonyRun RunVariantColony(tYard& yard, const ColonySettings& settings,
                           const ColonyVariant& variant, const RandomSource& random,
                           const Clock& clock, const CycleObserver& onCycle = {},
                           BeforeRestart* beforeRestart = nullptr);

/// RunVariantColony on `yard`, a copy made by graph.CopyForRun.
ColonyRun RunVariantColony(tYard& yard, const PreparedGraph& graph, const ColonySettings& settings,
                           const ColonyVariant& variant, const RandomSource& random,
                           const Clock& clock, const CycleObserver& onCycle = {},
                           BeforeRestart* beforeRestart = nullptr);

/// RunVariantColony on `yard`, a copy made by graph.CopyForRun, one cycle at a time; refers to
/// `variant` too.
std::unique_ptr<VariantColony> StepVariantColony(tYard& yard, const PreparedGraph& graph,
                                                 const ColonySettings& settings,
                                                 const ColonyVariant& variant,
                                                 const RandomSource& random, const Clock& clock);

/// StepVariantColony going on from `memory`, whose best walk and pheromone are given for the
/// graph whose edge list is `edges`: the next cycle is memory.outcome.cycle + 1, and the ants
/// start it from the start. `yard` is a copy of that graph's nodes (CopyGraphForRun).
std::unique_ptr<VariantColony> ResumeVariantColony(tYard& yard,
                                                   std::shared_ptr<const EdgeList> edges,
                                                   const ColonySettings& settings,
                                                   const ColonyVariant& variant,
                                                   const RandomSource& random, const Clock& clock,
                                                   const ColonyMemory& memory);

}  // namespace antpath

#pragma once

#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "search/colony.h"
#include "search/colony_variant.h"
#include "search/scene_change.h"
#include "study/run/run_result.h"

namespace antpath {

/// The colony loop of `variant` on `graph` whose world changes as `schedule` says: after each
/// cycle, the changes of that cycle are made (ChangingColony) as long as the run goes on, the
/// graph edited when the schedule changes the scene six times or more, else, sooner for a few
/// changes, built afresh on each: the graph and the run are the same either way. Notes in
/// `changes` what the run's best walk did around each (ChangeWatch); `onCycle` is called at the
/// end of every cycle, before its changes. The run has no tAnt; it leaves its pheromone on the
/// last graph, in that graph's edge order.
ColonyRun RunWithChanges(const PreparedGraph& graph, const ColonySettings& settings,
                         const ColonyVariant& variant, const ChangeSchedule& schedule,
                         const RandomSource& random, const Clock& clock,
                         const CycleObserver& onCycle, std::vector<ChangeResult>& changes);

}  // namespace antpath

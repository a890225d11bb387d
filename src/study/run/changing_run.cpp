#include "study/run/changing_run.h"

#include <optional>

#include "search/changing_colony.h"
#include "search/shortest_path.h"
#include "study/run/change_watch.h"

namespace antpath {

ColonyRun RunWithChanges(const PreparedGraph& graph, const ColonySettings& settings,
                         const ColonyVariant& variant, const ChangeSchedule& schedule,
                         const RandomSource& random, const Clock& clock,
                         const CycleObserver& onCycle, std::vector<ChangeResult>& changes) {
  ChangingColony colony(graph, settings, variant, random, clock);
  ChangeWatch watch(schedule, changes);
  size_t next = 0;
  while (true) {
    const bool more = colony.Cycle();
    if (onCycle) onCycle(colony.Outcome());
    watch(colony.Outcome());
    if (!more) break;
    const uint16_t cycle = colony.Outcome().cycle;
    const std::optional<float> before = colony.Outcome().bestPath.empty()
                                            ? std::nullopt
                                            : std::optional<float>(colony.Outcome().bestLength);
    for (; next < schedule.size() && schedule[next].cycle == cycle; ++next) {
      colony.Apply(schedule[next]);
      watch.Changed(next, before, colony.Outcome(), ShortestStartGoalDistance(colony.Graph()));
    }
  }
  return {colony.Outcome(), {}, colony.Pheromone()};
}

}  // namespace antpath

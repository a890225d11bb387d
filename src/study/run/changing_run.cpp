#include "study/run/changing_run.h"

#include <algorithm>
#include <optional>

#include "search/changing_colony.h"
#include "study/run/change_watch.h"

namespace antpath {

namespace {

/// The changes of the scene from which on a run edits its graph rather than building it afresh
/// each time: making the graph editable costs about as much as six builds (bench/change_bench,
/// BM_FirstChange beside rebuilt:1), an edit a fifth of one.
constexpr long kChangesWorthEditing = 6;

uint32_t MostEditedNodes(const ChangeSchedule& schedule) {
  const long ofTheScene = std::count_if(schedule.begin(), schedule.end(), [](const auto& change) {
    return change.kind != ChangeKind::kSetting;
  });
  return ofTheScene >= kChangesWorthEditing ? kMostEditedNodes : 0;
}

}  // namespace

ColonyRun RunWithChanges(const PreparedGraph& graph, const ColonySettings& settings,
                         const ColonyVariant& variant, const ChangeSchedule& schedule,
                         const RandomSource& random, const Clock& clock,
                         const CycleObserver& onCycle, std::vector<ChangeResult>& changes) {
  ChangingColony colony(graph, settings, variant, random, clock, MostEditedNodes(schedule));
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
      watch.Changed(next, before, colony.Outcome(), colony.Optimum());
    }
  }
  return {colony.Outcome(), {}, colony.Pheromone()};
}

}  // namespace antpath

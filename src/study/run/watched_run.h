#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "search/changing_colony.h"
#include "search/scene_change.h"
#include "search/stepped_colony.h"
#include "search/yard.h"
#include "study/run/ant_steps.h"
#include "study/run/colony_option.h"
#include "study/run/cycle_watch.h"
#include "study/run/recorded_run.h"
#include "study/run/run_result.h"
#include "study/run/study_run.h"

namespace antpath {

/// One run of a study made cycle by cycle on request, to be watched: the study's run of the same
/// strategy, colony and seed, on the same graph with the same draws, and so with the same
/// results, as long as no time criterion decides them. Its clock runs only while a cycle is
/// made: the time cap and the time limit count the colony's own time, not the time between
/// steps. The replay of a run the study recorded ends where that run ended instead, whatever the
/// clock (ReplaySettings). Refers to the prepared study, which must outlive it; writes no record.
class WatchedRun {
 public:
  /// Run with seed `seed` of the strategy at position `strategy` of the study's inputs, walked by
  /// `colony`, or by the system's own colony loop when none is given; with `recorded`, the replay
  /// of the run the study recorded so.
  WatchedRun(const PreparedStudy& study, size_t strategy, const StudyColony* colony, uint64_t seed,
             std::optional<RecordedRun> recorded = std::nullopt);
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;
  ~WatchedRun();

  /// Makes the next cycle; false, changing nothing, once the run is over.
  bool Step();
  /// A stop criterion has held: no further cycle.
  bool Over() const { return over; }
  /// False once the replay of a recorded run is over without having found what the run found:
  /// then it shows no walk of the run.
  bool Reproduced() const { return !recorded || !over || Reproduces(colony->Outcome(), *recorded); }

  /// Makes the change before the next cycle, with the colony's reaction to it (ChangingColony);
  /// the graph, the optimum and its walk are those of the changed scene at once. A change that
  /// would put the start or the goal outside the area or inside a box, names no box or sets a
  /// value the colony cannot take raises AppError with the window's message (CheckChange,
  /// CheckSetting) and changes nothing.
  void Apply(const SceneChange& change);

  /// The graph the run walks: the study's until a change of the scene, its start and goal the
  /// last two nodes.
  const tYard& Graph() const { return colony->Graph(); }
  /// The colony settings and components in force.
  const ColonySettings& SettingsNow() const { return colony->Settings(); }
  const ColonyVariant& VariantNow() const { return colony->Variant(); }
  /// Cycles made so far.
  uint16_t Cycle() const { return colony->Outcome().cycle; }
  /// Ants that have reached the goal so far, over every cycle.
  uint32_t Arrivals() const { return arrivals; }
  /// Resets of all pheromone after too many cycles without a shorter walk, so far.
  uint32_t Restarts() const { return colony->Restarts(); }
  /// The last cycle ended with such a reset.
  bool Restarted() const { return restarted; }
  /// An ant has reached the goal; then the best length and walk hold.
  bool Found() const { return !bestWalk.empty(); }
  float BestLength() const { return colony->Outcome().bestLength; }
  /// The shortest walk found so far as node indices, start first; empty before an arrival.
  const std::vector<uint32_t>& BestWalk() const { return bestWalk; }
  /// The shortest start-goal distance on the graph; none when the goal cannot be reached.
  std::optional<double> Optimum() const { return optimum; }
  /// The shortest start-goal walk as node indices; empty when there is none.
  const std::vector<uint32_t>& OptimumWalk() const { return optimumWalk; }
  /// Milliseconds the colony has worked so far.
  uint32_t ColonyTimeMs() const;
  /// The pheromone of every edge now, in the order of the edge list.
  const std::vector<float>& Pheromone() const { return colony->Pheromone(); }
  size_t AntCount() const { return colony->AntCount(); }
  /// Ant `k` where the last cycle's walking left it.
  AntPlace Ant(size_t k) const { return colony->Ant(k); }

  /// From the next cycle on, keeps the ant steps of each cycle, as Steps shows them; the time
  /// they take counts as the colony's.
  void KeepSteps();
  /// The ant steps of the last cycle, kept since KeepSteps; none without.
  const CycleSteps* Steps() const { return steps.get(); }

  /// The run's result so far, as the study's run notes it with its trace: once the run is over,
  /// the values of its row in the study's CSV but for the time.
  const RunResult& Result() const { return result; }

 private:
  /// The colony's clock: the time spent in Step, in milliseconds.
  uint32_t Now() const;
  /// The run's best walk as node indices, from the colony's outcome.
  void TakeBestWalk();

  const std::optional<RecordedRun> recorded;
  const ColonySettings settings;
  const std::optional<StudyColony> variant;
  const RandomSource random;
  const Clock clock;
  std::chrono::steady_clock::duration worked{};
  std::optional<std::chrono::steady_clock::time_point> stepping;  ///< since when Step works
  RunResult result;
  CycleWatch watch;
  std::unique_ptr<ChangingColony> colony;
  std::unique_ptr<CycleSteps> steps;  ///< after the colony: it refers to the colony
  std::vector<uint32_t> bestWalk;
  std::optional<double> optimum;
  std::vector<uint32_t> optimumWalk;
  uint32_t arrivals = 0;
  bool restarted = false;
  bool over = false;
};

}  // namespace antpath

/*
 * Drives a ChangingColony one cycle per Step and keeps what a viewer asks for between cycles: the
 * result, the best walk as node indices, the arrivals and the optimum. Time is added up only
 * inside Step, and the colony reads it through its clock. Apply changes the scene between steps
 * and renews what depends on the graph.
 */
#include "study/run/watched_run.h"

#include "search/shortest_path.h"
#include "study/run/change_check.h"

namespace antpath {

namespace {

using std::chrono::steady_clock;

}  // namespace

WatchedRun::WatchedRun(const PreparedStudy& study, size_t strategy, const StudyColony* colony,
                       uint64_t seed, std::optional<RecordedRun> recorded)
    : recorded(recorded),
      settings(recorded ? ReplaySettings(study.Settings(strategy), *recorded)
                        : study.Settings(strategy)),
      variant(colony == nullptr ? std::nullopt : std::optional<StudyColony>(*colony)),
      random(SeededSource(seed)),
      clock(recorded ? Clock(StoppedClock) : Clock([this] { return Now(); })),
      watch(result, true),
      optimum(study.Optimum()),
      optimumWalk(ShortestStartGoalPath(study.Graph())) {
  result.seed = seed;
  if (variant) result.colony = variant->name;
  // The system's own loop is the rule's variant, which walks exactly as it does.
  this->colony = std::make_unique<ChangingColony>(
      study.Prepared(), settings, variant ? variant->variant : ColonyVariant{}, random, clock);
}

void WatchedRun::Apply(const SceneChange& change) {
  // Both checks come before the first change, so a change they refuse leaves the run as it was.
  CheckChange(Graph(), change);
  CheckSetting(VariantNow(), change);
  colony->Apply(change);
  optimum = colony->Optimum();
  optimumWalk = ShortestStartGoalPath(Graph());
  TakeBestWalk();
  // The kept steps refer to the colony's graph and its node count, which the change may have
  // altered; the count leaves out start and goal.
  if (steps)
    steps = std::make_unique<CycleSteps>(*colony, static_cast<uint32_t>(Graph().nodeCount - 2));
}

void WatchedRun::TakeBestWalk() {
  bestWalk.clear();
  for (const tNode* node : colony->Outcome().bestPath) bestWalk.push_back(node->index);
}

WatchedRun::~WatchedRun() = default;

bool WatchedRun::Step() {
  if (over) return false;
  // Restarts only counts up, so comparing it across the cycle tells whether this one ended in a
  // restart.
  const uint32_t restartsBefore = Restarts();
  stepping = steady_clock::now();
  if (steps) steps->BeginCycle();
  over = !colony->Cycle();
  worked += steady_clock::now() - *stepping;
  stepping.reset();
  restarted = Restarts() != restartsBefore;
  const ColonyOutcome& outcome = colony->Outcome();
  for (size_t k = 0; k < colony->AntCount(); ++k) arrivals += colony->Ant(k).arrived ? 1 : 0;
  watch(outcome);
  // The walk is copied only in a cycle that gave a new best, so the watch must see the outcome
  // first.
  if (result.bestCycle == outcome.cycle) TakeBestWalk();
  if (over) NoteRun(settings, outcome, result);
  return true;
}

void WatchedRun::KeepSteps() {
  if (!steps)
    steps = std::make_unique<CycleSteps>(*colony, static_cast<uint32_t>(Graph().nodeCount - 2));
}

uint32_t WatchedRun::ColonyTimeMs() const {
  return Now();
}

// Cuts to whole milliseconds after adding, so cycles of 0.6 ms each count 1 ms after two, not 0.
uint32_t WatchedRun::Now() const {
  steady_clock::duration spent = worked;
  if (stepping) spent += steady_clock::now() - *stepping;
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
}

}  // namespace antpath

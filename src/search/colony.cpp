#include "search/colony.h"

#include "search/yard.h"

namespace antpath {

namespace {

/// Walking always ends this long after the ants started, whatever criteria are set.
constexpr uint32_t kTimeCapMs = 15'000;

/// One run's loop: its settings and seams, the colony and what it has found.
class ColonyLoop {
 public:
  ColonyLoop(tYard& yard, const ColonySettings& settings, const RandomSource& random,
             const Clock& clock)
      : yard(yard), settings(settings), clock(clock) {
    tNode* start = yard.nodes[yard.nodeCount - 2].get();
    tNode* goal = yard.nodes[yard.nodeCount - 1].get();
    run.ants.reserve(settings.antCount);
    for (uint16_t i = 0; i < settings.antCount; ++i)
      run.ants.push_back(std::make_unique<tAnt>(&yard, start, goal, settings.strategy,
                                                settings.alpha, settings.beta, random));
  }

  ColonyRun Run(const CycleObserver& onCycle) {
    ColonyOutcome& outcome = run.outcome;
    // The squared diagonal, not the diagonal: what a run without arrival reports.
    outcome.bestLength = yard.sizeX * yard.sizeX + yard.sizeY * yard.sizeY;
    outcome.startTimeMs = clock();
    bool walkingStopped = false;
    do {
      walkingStopped = !WalkUntilArrival();
      for (const auto& ant : run.ants) ant->Deposit();
      RecordBestWalk();
      for (const auto& ant : run.ants) ant->Reset();
      ++outcome.cycle;
      if (onCycle) onCycle(outcome);
    } while (!CyclesEnd(walkingStopped));
    outcome.endTimeMs = clock();
    return std::move(run);
  }

 private:
  uint32_t Elapsed() const { return ElapsedMs(run.outcome.startTimeMs, clock()); }

  bool GoalHitsReached() const {
    return settings.useMaxGoalHits && goalHits >= settings.maxGoalHits;
  }

  bool TimeLimitReached() const {
    return settings.useTimeLimit && Elapsed() >= settings.timeLimitMs;
  }

  /// The tests made before every step, in their order.
  bool StopBeforeStep(const tAnt& ant) const {
    return Elapsed() > kTimeCapMs || ant.current->degree == 0 || GoalHitsReached() ||
           TimeLimitReached();
  }

  /// The walking phase: the ants step in turn until one arrives at the goal (true) or a test
  /// before a step stops the walking (false). A colony without ants stops before any step.
  bool WalkUntilArrival() {
    if (run.ants.empty()) return false;
    for (size_t k = 0;; k = (k + 1) % run.ants.size()) {
      tAnt& ant = *run.ants[k];
      if (StopBeforeStep(ant)) return false;
      ant.Step();
      if (ant.atGoal == 1) {
        run.outcome.found = true;
        ++goalHits;
        return true;
      }
    }
  }

  /// An arrival becomes the best walk when it is the first or strictly shorter, so a found
  /// path is always a real walk, however long.
  void RecordBestWalk() {
    ColonyOutcome& outcome = run.outcome;
    for (const auto& ant : run.ants) {
      if (ant->atGoal != 1) continue;
      if (!outcome.bestPath.empty() && !(ant->pathLength < outcome.bestLength)) continue;
      outcome.bestLength = ant->pathLength;
      outcome.bestPath.clear();
      for (const uint16_t index : ant->path) outcome.bestPath.push_back(yard.nodes[index].get());
    }
  }

  bool CyclesEnd(bool walkingStopped) const {
    return walkingStopped || (settings.useMaxCycles && run.outcome.cycle >= settings.maxCycles) ||
           GoalHitsReached() || TimeLimitReached();
  }

  tYard& yard;
  const ColonySettings& settings;
  const Clock& clock;
  ColonyRun run;
  uint16_t goalHits = 0;  ///< cycles that ended with an arrival
};

}  // namespace

uint32_t ColonyOutcome::TimeMs() const {
  return ElapsedMs(startTimeMs, endTimeMs);
}

void PrepareGraph(tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY,
                  float beta) {
  yard.BuildGraph(startX, startY, goalX, goalY);
  yard.ApplyBeta(beta);
}

ColonyRun RunColony(tYard& yard, const ColonySettings& settings, const RandomSource& random,
                    const Clock& clock, const CycleObserver& onCycle) {
  return ColonyLoop(yard, settings, random, clock).Run(onCycle);
}

}  // namespace antpath

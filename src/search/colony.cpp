#include "search/colony.h"

#include <cassert>
#include <utility>

#include "search/ant_commons.h"
#include "search/stepped_colony.h"
#include "search/yard.h"

namespace antpath {

namespace {

/// One run's loop: its settings and seams, the colony and what it has found.
class ColonyLoop final : public SteppedColony {
 public:
  /// The ants walk `edges`, the edge list of the yard's graph, from `pheromone` on, the
  /// pheromone of each edge in slot order.
  ColonyLoop(tYard& yard, std::shared_ptr<const EdgeList> edges, std::vector<float> pheromone,
             const ColonySettings& settings, const RandomSource& random, const Clock& clock,
             const std::atomic<bool>* endRequest = nullptr)
      : yard(yard),
        settings(settings),
        clock(clock),
        endRequest(endRequest),
        commons(std::make_shared<AntCommons>(std::move(edges), std::move(pheromone))) {
    tNode* start = yard.nodes[yard.nodeCount - 2].get();
    tNode* goal = yard.nodes[yard.nodeCount - 1].get();
    const DrawSource draws(random);
    run.ants.reserve(settings.antCount);
    for (uint16_t i = 0; i < settings.antCount; ++i)
      run.ants.push_back(std::make_unique<tAnt>(&yard, start, goal, settings.strategy,
                                                settings.alpha, settings.beta, draws, commons));
    // The squared diagonal, not the diagonal: what a run without arrival reports.
    run.outcome.bestLength = yard.sizeX * yard.sizeX + yard.sizeY * yard.sizeY;
    run.outcome.startTimeMs = clock();
  }

  ColonyRun Run(const CycleObserver& onCycle) {
    bool more = true;
    while (more) {
      more = NextCycle();
      if (onCycle) onCycle(run.outcome);
    }
    for (const auto& ant : run.ants) ant->Reset();
    run.outcome.endTimeMs = clock();
    run.pheromone = commons->Pheromone();
    return std::move(run);
  }

  bool Cycle() override {
    if (NextCycle()) return true;
    run.outcome.endTimeMs = clock();
    return false;
  }

  const ColonyOutcome& Outcome() const override { return run.outcome; }
  const std::vector<float>& Pheromone() const override { return commons->Pheromone(); }
  size_t AntCount() const override { return run.ants.size(); }
  AntPlace Ant(size_t k) const override {
    const tAnt& ant = *run.ants[k];
    return {ant.path, ant.current->index, ant.atGoal == 1, false, 0};
  }
  uint32_t Restarts() const override { return 0; }
  void ObserveSteps(AntStepObserver observer) override { onStep = std::move(observer); }

 private:
  /// The ants of the last cycle back at the start, then the walking phase, the deposits and the
  /// best walk; false when the cycles end.
  bool NextCycle() {
    ColonyOutcome& outcome = run.outcome;
    if (outcome.cycle > 0)
      for (const auto& ant : run.ants) ant->Reset();
    const bool walkingStopped = !WalkUntilArrival();
    for (const auto& ant : run.ants) ant->Deposit();
    RecordBestWalk();
    ++outcome.cycle;
    return !CyclesEnd(walkingStopped);
  }

  uint32_t Elapsed() const { return ElapsedMs(run.outcome.startTimeMs, clock()); }

  bool GoalHitsReached() const {
    return settings.useMaxGoalHits && goalHits >= settings.maxGoalHits;
  }

  /// The time limit, or an end requested, which ends the run as the limit does.
  bool TimeLimitReached() const {
    return (endRequest != nullptr && endRequest->load(std::memory_order_relaxed)) ||
           (settings.useTimeLimit && Elapsed() >= settings.timeLimitMs);
  }

  /// The tests made before every step, in their order.
  bool StopBeforeStep(const tAnt& ant) const {
    return Elapsed() > kTimeCapMs || ant.current->degree == 0 || GoalHitsReached() ||
           TimeLimitReached() || run.outcome.antSteps >= settings.maxAntSteps;
  }

  /// The walking phase: the ants step in turn until one arrives at the goal (true) or a test
  /// before a step stops the walking (false). A colony without ants stops before any step.
  bool WalkUntilArrival() {
    if (run.ants.empty()) return false;
    for (size_t k = 0;; k = k + 1 == run.ants.size() ? 0 : k + 1) {
      tAnt& ant = *run.ants[k];
      if (StopBeforeStep(ant)) return false;
      ant.Step();
      ++run.outcome.antSteps;
      if (onStep) onStep(k);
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
      for (const uint32_t index : ant->path) outcome.bestPath.push_back(yard.nodes[index].get());
    }
  }

  bool CyclesEnd(bool walkingStopped) const {
    return walkingStopped || (settings.useMaxCycles && run.outcome.cycle >= settings.maxCycles) ||
           GoalHitsReached() || TimeLimitReached();
  }

  tYard& yard;
  const ColonySettings& settings;
  const Clock& clock;
  const std::atomic<bool>* endRequest;  ///< none: the run ends by its criteria alone
  std::shared_ptr<AntCommons> commons;
  ColonyRun run;
  uint16_t goalHits = 0;  ///< cycles that ended with an arrival
  AntStepObserver onStep;
};

/// `to` holds objects equal to those of `from`, the ones it already held overwritten.
template <class T>
void CopyOwned(const std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to) {
  to.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) {
    if (to[i])
      *to[i] = *from[i];
    else
      to[i] = std::make_unique<T>(*from[i]);
  }
}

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
                    const Clock& clock, const CycleObserver& onCycle,
                    const std::atomic<bool>* endRequest) {
  std::shared_ptr<const EdgeList> edges = EdgeList::Of(yard);
  std::vector<float> pheromone = edges->PheromoneOf(yard);
  return ColonyLoop(yard, std::move(edges), std::move(pheromone), settings, random, clock,
                    endRequest)
      .Run(onCycle);
}

PreparedGraph::PreparedGraph(std::unique_ptr<tYard> model, uint16_t startX, uint16_t startY,
                             uint16_t goalX, uint16_t goalY, float beta)
    : yard(std::move(model)) {
  BuildGraphWithoutMatrices(*yard, startX, startY, goalX, goalY);
  edges = EdgeList::Measured(*yard, beta);
  pheromone.assign(edges->SlotCount(), kBuiltPheromone);
}

PreparedGraph::PreparedGraph(PreparedGraph&&) noexcept = default;
PreparedGraph& PreparedGraph::operator=(PreparedGraph&&) noexcept = default;
PreparedGraph::~PreparedGraph() = default;

void PreparedGraph::CopyForRun(tYard& run) const {
  CopyGraphForRun(*yard, run);
}

void CopyGraphForRun(const tYard& graph, tYard& run) {
  run.sizeX = graph.sizeX;
  run.sizeY = graph.sizeY;
  run.robotMargin = graph.robotMargin;
  run.visibility = graph.visibility;
  CopyOwned(graph.blocks, run.blocks);
  run.blockCount = graph.blockCount;
  CopyOwned(graph.nodes, run.nodes);
  run.nodeCount = graph.nodeCount;
  run.neighbours.clear();
  run.pheromone.clear();
  run.distance.clear();
  run.desirability.clear();
}

ColonyRun RunColony(tYard& yard, const PreparedGraph& graph, const ColonySettings& settings,
                    const RandomSource& random, const Clock& clock, const CycleObserver& onCycle) {
  assert(yard.nodeCount == graph.Yard().nodeCount);
  return ColonyLoop(yard, graph.Edges(), graph.Pheromone(), settings, random, clock).Run(onCycle);
}

std::unique_ptr<SteppedColony> StepColony(tYard& yard, const PreparedGraph& graph,
                                          const ColonySettings& settings,
                                          const RandomSource& random, const Clock& clock) {
  assert(yard.nodeCount == graph.Yard().nodeCount);
  return std::make_unique<ColonyLoop>(yard, graph.Edges(), graph.Pheromone(), settings, random,
                                      clock);
}

}  // namespace antpath

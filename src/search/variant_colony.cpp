#include "search/variant_colony.h"

#include <cassert>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "search/edge_list.h"
#include "search/local_search.h"
#include "search/node_shares.h"
#include "search/pheromone_trails.h"
#include "search/stepped_colony.h"
#include "search/transition_weights.h"
#include "search/variant_ant.h"
#include "search/yard.h"

namespace antpath {

namespace {

constexpr uint32_t kOffBestWalk = UINT32_MAX;

class VariantLoop final : public VariantColony {
 public:
  /// The ants walk `edges`, the edge list of the yard's graph, from `pheromone` on, the
  /// pheromone of each edge in edge order; the pheromone before each restart is kept in
  /// `beforeRestart` when given.
  VariantLoop(tYard& yard, std::shared_ptr<const EdgeList> edges,
              const std::vector<float>& pheromone, const ColonySettings& settings,
              const ColonyVariant& variant, const RandomSource& random, const Clock& clock,
              BeforeRestart* beforeRestart = nullptr)
      : yard(yard),
        settings(settings),
        variant(variant),
        clock(clock),
        edges(std::move(edges)),
        weights(yard, *this->edges, variant.heuristic, settings.alpha, settings.beta),
        trails(yard, *this->edges, pheromone, weights, variant, settings.strategy),
        shares(*this->edges, trails, variant.q0 > 0),
        rule{yard, *this->edges, trails, shares, variant.q0, DrawSource(random)},
        localSearch(*this->edges, yard.nodeCount),
        beforeRestart(beforeRestart) {
    const AtDeadEnd atDeadEnd = variant.deadEnd != DeadEnd::kEnd          ? AtDeadEnd::kStepBack
                                : variant.walk == WalkRule::kFirstArrival ? AtDeadEnd::kRestart
                                                                          : AtDeadEnd::kStand;
    bestPlace.assign(yard.nodeCount, kOffBestWalk);
    ants.reserve(settings.antCount);
    for (uint16_t i = 0; i < settings.antCount; ++i) ants.emplace_back(rule, atDeadEnd);
    // The squared diagonal, not the diagonal: what a run without arrival reports.
    outcome.bestLength = yard.sizeX * yard.sizeX + yard.sizeY * yard.sizeY;
    outcome.startTimeMs = clock();
  }

  ColonyRun Run(const CycleObserver& onCycle) {
    bool more = true;
    while (more) {
      more = NextCycle();
      if (onCycle) onCycle(outcome);
    }
    outcome.endTimeMs = clock();
    if (!yard.pheromone.empty()) trails.CopyInto(yard);
    return {std::move(outcome), {}, trails.Values()};
  }

  bool Cycle() override {
    if (NextCycle()) return true;
    outcome.endTimeMs = clock();
    return false;
  }

  const ColonyOutcome& Outcome() const override { return outcome; }
  const std::vector<float>& Pheromone() const override { return trails.Values(); }
  size_t AntCount() const override { return ants.size(); }
  AntPlace Ant(size_t k) const override {
    const VariantAnt& ant = ants[k];
    return {ant.Walk(), ant.Current(), ant.Arrived(), ant.Stuck(),
            static_cast<uint32_t>(ant.SteppedBackOver().size())};
  }
  uint32_t Restarts() const override { return restarts; }
  ColonyMemory Memory() const override {
    return {outcome,         bestWalk, trails.Values(), trails.TauMax(),
            trails.TauMin(), goalHits, idleCycles,      restarts};
  }
  /// Goes on from `memory`, given for this loop's graph.
  void Resume(const ColonyMemory& memory) {
    outcome = memory.outcome;
    bestWalk = memory.bestWalk;
    outcome.bestPath.clear();
    for (const uint32_t index : bestWalk) outcome.bestPath.push_back(yard.nodes[index].get());
    if (variant.deadEnd == DeadEnd::kLearn) PlaceBestWalk();
    trails.Resume(memory.pheromone, memory.tauMax, memory.tauMin);
    goalHits = memory.goalHits;
    idleCycles = memory.idleCycles;
    restarts = memory.restarts;
  }
  void ObserveSteps(AntStepObserver observer) override { onStep = std::move(observer); }

 private:
  /// The ants of the last cycle back at the start, then the rule's cycle up to its end tests;
  /// false when the cycles end. Inlined into both loops that call it: called as a function, the
  /// walking phase it holds runs up to 8 % slower (colony_variant_bench, DenseShortest).
  [[gnu::always_inline]] bool NextCycle() {
    if (outcome.cycle > 0)
      for (VariantAnt& ant : ants) ant.Reset();
    const bool walkingStopped = !WalkingPhase();
    ImproveArrivals();
    const bool improved = RecordBestWalk();
    LayPheromone();
    RestartWhenIdle(improved);
    ++outcome.cycle;
    return !CyclesEnd(walkingStopped);
  }

  uint32_t Elapsed() const { return ElapsedMs(outcome.startTimeMs, clock()); }

  bool GoalHitsReached() const {
    return settings.useMaxGoalHits && goalHits >= settings.maxGoalHits;
  }

  bool TimeLimitReached() const {
    return settings.useTimeLimit && Elapsed() >= settings.timeLimitMs;
  }

  bool StopBeforeStep(const VariantAnt& ant) const {
    return Elapsed() > kTimeCapMs || yard.nodes[ant.Current()]->degree == 0 || GoalHitsReached() ||
           TimeLimitReached() || outcome.antSteps >= settings.maxAntSteps;
  }

  /// The ants step in turn until the phase is over (true) or a test before a step stops the
  /// walking (false): at the first arrival, or once every ant has arrived or is stuck.
  bool WalkingPhase() {
    if (ants.empty()) return false;
    size_t finished = 0;
    for (size_t k = 0;; k = k + 1 == ants.size() ? 0 : k + 1) {
      VariantAnt& ant = ants[k];
      if (ant.Arrived() || ant.Stuck()) continue;
      if (StopBeforeStep(ant)) return false;
      ant.Step();
      ++outcome.antSteps;
      if (onStep) onStep(k);
      if (ant.Arrived()) {
        outcome.found = true;
        ++goalHits;
        if (variant.walk == WalkRule::kFirstArrival) return true;
      }
      if ((ant.Arrived() || ant.Stuck()) && ++finished == ants.size()) return true;
    }
  }

  // The searches end at a fixed point, as the run's best walk is one, and they look at nothing
  // but the walk: a walk searched once in the cycle gives the same result again. A search that
  // shortens a walk changes it.
  void ImproveArrivals() {
    if (!variant.shortcut && !variant.replaceNodes) return;
    size_t searched = 0;
    for (size_t k = 0; k < ants.size(); ++k) {
      VariantAnt& ant = ants[k];
      if (!ant.Arrived() || ant.Walk() == bestWalk) continue;
      size_t j = 0;
      while (j < searched && searchedWalks[j] != ant.Walk()) ++j;
      if (j == searched) {
        if (searched == searchedWalks.size()) {
          searchedWalks.emplace_back();
          searchResults.emplace_back();
        }
        searchedWalks[j] = searchResults[j] = ant.Walk();
        localSearch.Improve(searchResults[j], variant.shortcut, variant.replaceNodes);
        ++searched;
      }
      if (searchResults[j] == ant.Walk()) continue;
      ant.ReplaceWalk(searchResults[j], WalkLength(*edges, searchResults[j]));
      if (onStep) onStep(k);
    }
  }

  /// The best walk of the run and of the cycle; true when the run's best changed.
  bool RecordBestWalk() {
    bool improved = false;
    cycleBest = nullptr;
    for (const VariantAnt& ant : ants) {
      if (!ant.Arrived()) continue;
      if (cycleBest == nullptr || ant.Length() < cycleBest->Length()) cycleBest = &ant;
      if (!bestWalk.empty() && !(ant.Length() < outcome.bestLength)) continue;
      outcome.bestLength = ant.Length();
      bestWalk = ant.Walk();
      improved = true;
    }
    if (improved) {
      outcome.bestPath.clear();
      for (const uint32_t index : bestWalk) outcome.bestPath.push_back(yard.nodes[index].get());
      if (variant.deadEnd == DeadEnd::kLearn) PlaceBestWalk();
    }
    return improved;
  }

  void LayPheromone() {
    if (variant.persistence < 1) trails.Evaporate();
    if (variant.deadEnd == DeadEnd::kLearn) ForgetDeadEnds();
    switch (variant.deposit) {
      case DepositRule::kArrivals:
        for (const VariantAnt& ant : ants)
          if (ant.Arrived()) trails.Lay(ant.Walk(), ant.Length());
        break;
      case DepositRule::kBestSoFar:
        if (!bestWalk.empty()) trails.Lay(bestWalk, outcome.bestLength);
        break;
      case DepositRule::kIterationBest:
        if (cycleBest != nullptr) trails.Lay(cycleBest->Walk(), cycleBest->Length());
        break;
    }
    trails.Bound(bestWalk.empty() ? std::nullopt : std::optional<float>(outcome.bestLength));
  }

  // An ant steps back over an edge of the best walk only where its own walk closed the way on.
  void ForgetDeadEnds() {
    for (const VariantAnt& ant : ants)
      for (const auto& [from, to] : ant.SteppedBackOver())
        if (!OnBestWalk(from, to)) trails.Forget(from, to);
  }

  void PlaceBestWalk() {
    bestPlace.assign(yard.nodeCount, kOffBestWalk);
    for (size_t i = 0; i < bestWalk.size(); ++i) bestPlace[bestWalk[i]] = static_cast<uint32_t>(i);
  }

  bool OnBestWalk(uint32_t a, uint32_t b) const {
    const uint32_t placeA = bestPlace[a], placeB = bestPlace[b];
    return placeA != kOffBestWalk && placeB != kOffBestWalk &&
           (placeA + 1 == placeB || placeB + 1 == placeA);
  }

  void RestartWhenIdle(bool improved) {
    if (variant.restartAfter == 0) return;
    idleCycles = improved ? 0 : idleCycles + 1;
    if (idleCycles < variant.restartAfter) return;
    if (beforeRestart != nullptr)
      *beforeRestart = {trails.Values(), static_cast<uint16_t>(outcome.cycle + 1)};
    if (variant.restartShare < 1)
      trails.MoveBack(variant.restartShare);
    else
      trails.Restart();
    idleCycles = 0;
    ++restarts;
  }

  bool CyclesEnd(bool walkingStopped) const {
    return walkingStopped || (settings.useMaxCycles && outcome.cycle >= settings.maxCycles) ||
           GoalHitsReached() || TimeLimitReached();
  }

  tYard& yard;
  const ColonySettings& settings;
  const ColonyVariant& variant;
  const Clock& clock;
  std::shared_ptr<const EdgeList> edges;
  TransitionWeights weights;
  PheromoneTrails trails;
  NodeShares shares;
  TransitionRule rule;
  LocalSearch localSearch;
  // The walks the local searches took in this cycle, and what they left of each.
  std::vector<std::vector<uint32_t>> searchedWalks, searchResults;
  std::vector<VariantAnt> ants;
  ColonyOutcome outcome;
  std::vector<uint32_t> bestWalk;  ///< the run's best walk as node indices
  /// Under DeadEnd::kLearn, by node: its place on the best walk, or kOffBestWalk.
  std::vector<uint32_t> bestPlace;
  const VariantAnt* cycleBest = nullptr;  ///< the shortest arrival of the cycle
  uint16_t goalHits = 0;
  uint16_t idleCycles = 0;  ///< cycles since the best walk last changed or the last restart
  uint32_t restarts = 0;
  BeforeRestart* beforeRestart;  ///< where to keep the pheromone before a restart, if anywhere
  AntStepObserver onStep;
};

}  // namespace

ColonyRun RunVariantColony(tYard& yard, const ColonySettings& settings,
                           const ColonyVariant& variant, const RandomSource& random,
                           const Clock& clock, const CycleObserver& onCycle,
                           BeforeRestart* beforeRestart) {
  std::shared_ptr<const EdgeList> edges = EdgeList::Of(yard);
  const std::vector<float> pheromone = edges->PheromoneOf(yard);
  return VariantLoop(yard, std::move(edges), pheromone, settings, variant, random, clock,
                     beforeRestart)
      .Run(onCycle);
}

ColonyRun RunVariantColony(tYard& yard, const PreparedGraph& graph, const ColonySettings& settings,
                           const ColonyVariant& variant, const RandomSource& random,
                           const Clock& clock, const CycleObserver& onCycle,
                           BeforeRestart* beforeRestart) {
  assert(yard.nodeCount == graph.Yard().nodeCount);
  return VariantLoop(yard, graph.Edges(), graph.Pheromone(), settings, variant, random, clock,
                     beforeRestart)
      .Run(onCycle);
}

std::unique_ptr<VariantColony> StepVariantColony(tYard& yard, const PreparedGraph& graph,
                                                 const ColonySettings& settings,
                                                 const ColonyVariant& variant,
                                                 const RandomSource& random, const Clock& clock) {
  assert(yard.nodeCount == graph.Yard().nodeCount);
  return std::make_unique<VariantLoop>(yard, graph.Edges(), graph.Pheromone(), settings, variant,
                                       random, clock);
}

std::unique_ptr<VariantColony> ResumeVariantColony(tYard& yard,
                                                   std::shared_ptr<const EdgeList> edges,
                                                   const ColonySettings& settings,
                                                   const ColonyVariant& variant,
                                                   const RandomSource& random, const Clock& clock,
                                                   const ColonyMemory& memory) {
  assert(yard.nodeCount == edges->NodeCount());
  auto loop = std::make_unique<VariantLoop>(yard, std::move(edges), memory.pheromone, settings,
                                            variant, random, clock);
  loop->Resume(memory);
  return loop;
}

}  // namespace antpath

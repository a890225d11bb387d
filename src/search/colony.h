#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "search/ant.h"
#include "search/edge_list.h"

class tNode;
class tYard;

namespace antpath {

/// Walking always ends this long after the ants started, whatever criteria are set.
constexpr uint32_t kTimeCapMs = 15'000;

/// The parameters of one colony run.
struct ColonySettings {
  uint16_t antCount = 0;
  uint8_t strategy = 0;  ///< pheromone deposit strategy 1..5
  float alpha = 0, beta = 0;
  bool useMaxCycles = false, useMaxGoalHits = false, useTimeLimit = false;
  uint16_t maxCycles = 0, maxGoalHits = 0;
  uint32_t timeLimitMs = 0;
  /// The walking stops before the ant step after this many, counted over every ant and cycle,
  /// and that cycle is the last, as at the time limit: a replay ends where the clock ended a run.
  uint64_t maxAntSteps = UINT64_MAX;
};

/// What a run has found so far, and when it is over, its result.
struct ColonyOutcome {
  bool found = false;  ///< an ant reached the goal
  float bestLength = 0;
  std::vector<tNode*> bestPath;  ///< the shortest walk, start first; refers to the yard's nodes
  uint16_t cycle = 0;            ///< cycles performed
  uint64_t antSteps = 0;         ///< steps of every ant in every cycle so far
  uint32_t startTimeMs = 0, endTimeMs = 0;  ///< milliseconds of the day

  /// The edges of the best walk; -1 while there is none.
  int64_t Steps() const { return static_cast<int64_t>(bestPath.size()) - 1; }
  /// Milliseconds from the start of the walking to the end of the cycles.
  uint32_t TimeMs() const;
};

/// Called at the end of every cycle, once the best walk is updated; it only watches.
using CycleObserver = std::function<void(const ColonyOutcome& soFar)>;

/// A finished run: its outcome, the colony that walked, which refers to the yard's nodes, and
/// the pheromone it left on every edge, in the order of the edge list.
struct ColonyRun {
  ColonyOutcome outcome;
  std::vector<std::unique_ptr<tAnt>> ants;
  std::vector<float> pheromone;
};

/// The graph a run walks: built from the yard's obstacles and robotMargin, with the start and
/// the goal as its last two nodes, and every desirability raised to the power beta.
void PrepareGraph(tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY,
                  float beta);

/// The colony loop on a prepared graph: the ants walk cycle after cycle from the start to the
/// goal until a stop criterion holds or 15000 ms have passed, the arriving ant lays pheromone,
/// a strictly shorter arrival becomes the best walk. Before every step the clock is read for
/// the time cap and, when the time limit is on, once more for it. Once `endRequest` holds true
/// (set by the seams the run calls, or by another thread), the run ends as a time limit reached
/// then would: the walking stops before the next step and the cycle is the last.
ColonyRun RunColony(tYard& yard, const ColonySettings& settings, const RandomSource& random,
                    const Clock& clock, const CycleObserver& onCycle = {},
                    const std::atomic<bool>* endRequest = nullptr);

/// A graph prepared once for many runs on the same model, start, goal, robot size and beta, as
/// the runs of a study are: built as PrepareGraph builds it, with the edge list the ants walk,
/// which holds its distances and desirabilities; the yard has no matrices of them.
class PreparedGraph {
 public:
  /// Takes the yard with its obstacles and robotMargin and prepares its graph.
  PreparedGraph(std::unique_ptr<tYard> model, uint16_t startX, uint16_t startY, uint16_t goalX,
                uint16_t goalY, float beta);
  PreparedGraph(PreparedGraph&&) noexcept;
  PreparedGraph& operator=(PreparedGraph&&) noexcept;
  ~PreparedGraph();

  /// The yard with its graph, as prepared; runs never change it.
  const tYard& Yard() const { return *yard; }
  const std::shared_ptr<const EdgeList>& Edges() const { return edges; }
  /// The pheromone of every edge as built, in the order of the edge list.
  const std::vector<float>& Pheromone() const { return pheromone; }

  /// Makes `run` a fresh copy for one run: sizes, obstacles and nodes, in the storage `run`
  /// holds from an earlier copy, so that repeated copies allocate nothing. Its neighbour lists
  /// and matrices stay empty: a run on the copy walks Edges(), which every copy shares, from
  /// Pheromone() on, and hands out the pheromone it leaves (ColonyRun::pheromone).
  void CopyForRun(tYard& run) const;

 private:
  std::unique_ptr<tYard> yard;
  std::shared_ptr<const EdgeList> edges;
  std::vector<float> pheromone;
};

/// Makes `run` a fresh copy of `graph` for one run, as PreparedGraph::CopyForRun does.
void CopyGraphForRun(const tYard& graph, tYard& run);

/// RunColony on `yard`, a copy made by graph.CopyForRun.
ColonyRun RunColony(tYard& yard, const PreparedGraph& graph, const ColonySettings& settings,
                    const RandomSource& random, const Clock& clock,
                    const CycleObserver& onCycle = {});

}  // namespace antpath

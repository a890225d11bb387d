#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/random.h"
#include "search/ant.h"

class tNode;
class tYard;

namespace antpath {

/// The parameters of one colony run.
struct ColonySettings {
  uint16_t antCount = 0;
  uint8_t strategy = 0;  ///< pheromone deposit strategy 1..5
  float alpha = 0, beta = 0;
  bool useMaxCycles = false, useMaxGoalHits = false, useTimeLimit = false;
  uint16_t maxCycles = 0, maxGoalHits = 0;
  uint32_t timeLimitMs = 0;
};

/// What a run has found so far, and when it is over, its result.
struct ColonyOutcome {
  bool found = false;  ///< an ant reached the goal
  float bestLength = 0;
  std::vector<tNode*> bestPath;  ///< the shortest walk, start first; refers to the yard's nodes
  uint16_t cycle = 0;            ///< cycles performed
  uint32_t startTimeMs = 0, endTimeMs = 0;  ///< milliseconds of the day

  /// The edges of the best walk; -1 while there is none.
  int64_t Steps() const { return static_cast<int64_t>(bestPath.size()) - 1; }
  /// Milliseconds from the start of the walking to the end of the cycles.
  uint32_t TimeMs() const;
};

/// Called at the end of every cycle, once the best walk is updated; it only watches.
using CycleObserver = std::function<void(const ColonyOutcome& soFar)>;

/// A finished run: its outcome and the colony that walked, which refers to the yard's nodes.
struct ColonyRun {
  ColonyOutcome outcome;
  std::vector<std::unique_ptr<tAnt>> ants;
};

/// The graph a run walks: built from the yard's obstacles and robotMargin, with the start and
/// the goal as its last two nodes, and every desirability raised to the power beta.
void PrepareGraph(tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY,
                  float beta);

/// The colony loop on a prepared graph: the ants walk cycle after cycle from the start to the
/// goal until a stop criterion holds or 15000 ms have passed, the arriving ant lays pheromone,
/// a strictly shorter arrival becomes the best walk. The clock is read twice before every step.
ColonyRun RunColony(tYard& yard, const ColonySettings& settings, const RandomSource& random,
                    const Clock& clock, const CycleObserver& onCycle = {});

}  // namespace antpath

#pragma once

#include <optional>

#include "search/colony.h"
#include "study/run/run_result.h"

namespace antpath {

/// Watches the cycles of a run and notes them in its result: the first arrival, the cycle of
/// each new best walk and, when asked, the best length after every cycle. Refers to the result.
class CycleWatch {
 public:
  CycleWatch(RunResult& result, bool keepTrace) : result(result), keepTrace(keepTrace) {}

  /// Notes the cycle that has just ended.
  void operator()(const ColonyOutcome& soFar) {
    const bool hasBest = !soFar.bestPath.empty();
    if (soFar.found && !result.firstArrivalCycle) result.firstArrivalCycle = soFar.cycle;
    if (hasBest && (!hadBest || soFar.bestLength != lastBest)) result.bestCycle = soFar.cycle;
    hadBest = hasBest;
    lastBest = soFar.bestLength;
    if (keepTrace)
      result.bestAfterCycle.push_back(hasBest ? std::optional<float>(soFar.bestLength)
                                              : std::nullopt);
  }

 private:
  RunResult& result;
  bool keepTrace;
  bool hadBest = false;
  float lastBest = 0;
};

}  // namespace antpath

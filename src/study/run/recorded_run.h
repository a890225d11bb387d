#pragma once

#include <cstdint>

#include "search/colony.h"
#include "study/run/run_result.h"

namespace antpath {

/// What a study recorded of a run that its replay from the same seed must meet: where the run
/// ended and what it found. A replay ends there whatever the clock: the clock may have ended the
/// run, and a replay is made at another time, faster or slower.
struct RecordedRun {
  uint16_t cycles = 0;
  uint64_t antSteps = 0;  ///< of every ant in every cycle
  bool found = false;
  float bestLength = 0;  ///< model units; meaningful when found
};

RecordedRun RecordOf(const RunResult& result);

/// `settings` ending after the recorded cycles and before the ant step after the recorded ones,
/// without a time limit. Walked under StoppedClock, the 15 000 ms cap never ends them either.
ColonySettings ReplaySettings(ColonySettings settings, const RecordedRun& recorded);

/// A clock that stands still, for replays: no time criterion ever holds under it.
uint32_t StoppedClock();

/// Whether a replay that has ended found what the run recorded, where it recorded it.
bool Reproduces(const ColonyOutcome& replay, const RecordedRun& recorded);

}  // namespace antpath

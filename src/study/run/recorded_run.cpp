/*
 * Carries a finished run's cycles and ant steps into the settings of a replay and checks the
 * replay's outcome against the record.
 */
#include "study/run/recorded_run.h"

namespace antpath {

RecordedRun RecordOf(const RunResult& result) {
  return {result.cycles, result.antSteps, result.found, result.bestLength};
}

ColonySettings ReplaySettings(ColonySettings settings, const RecordedRun& recorded) {
  settings.useMaxCycles = true;
  settings.maxCycles = recorded.cycles;
  settings.maxAntSteps = recorded.antSteps;
  settings.useTimeLimit = false;
  return settings;
}

uint32_t StoppedClock() {
  return 0;
}

// Lengths must be exactly equal, but count only when the run found a path, since bestLength means
// nothing otherwise.
bool Reproduces(const ColonyOutcome& replay, const RecordedRun& recorded) {
  return replay.cycle == recorded.cycles && replay.antSteps == recorded.antSteps &&
         replay.found == recorded.found &&
         (!recorded.found || replay.bestLength == recorded.bestLength);
}

}  // namespace antpath

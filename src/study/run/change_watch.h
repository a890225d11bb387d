#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "search/colony.h"
#include "search/scene_change.h"
#include "study/run/run_result.h"

namespace antpath {

/// Watches a run whose world changes as a schedule says and notes in `results`, one per change,
/// what its best walk did around each (ChangeResult). Refers to the results.
class ChangeWatch {
 public:
  ChangeWatch(const ChangeSchedule& schedule, std::vector<ChangeResult>& results);

  /// Change `k` of the schedule has just been made at the end of its cycle: `before` was the
  /// run's best then, `left` is what the change left of it, `optimum` the changed scene's.
  void Changed(size_t k, std::optional<float> before, const ColonyOutcome& left,
               std::optional<double> optimum);
  /// Notes the cycle that has just ended.
  void operator()(const ColonyOutcome& soFar);

 private:
  /// Whether the outcome's best lies within kRecoveredRatio of `optimum`.
  static bool Recovered(const ColonyOutcome& outcome, std::optional<double> optimum);

  std::vector<ChangeResult>& results;
  size_t first = 0, last = 0;  ///< the changes of the last cycle with changes, last excluded
};

}  // namespace antpath

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lab/curve.h"
#include "lab/edit_history.h"
#include "search/scene_change.h"

namespace antpath {

class WatchedRun;

/// The changes made to a watched run while it is watched, each between two cycles: its scene's
/// (which can be taken back and made again) and its colony settings'. Each is recorded with the
/// cycles over before it, so that the recorded schedule replays the run (antpath-batch
/// --changes). Refers to the run, which must outlive it.
class RunChanges {
 public:
  explicit RunChanges(WatchedRun& run);

  /// Makes `change` before the run's next cycle; the refusal's message, nothing made, or empty
  /// when it is made. Before the first cycle nothing is changed: the schedule begins after it.
  std::string Make(SceneChange change);
  /// Takes back the last change of the scene made, or makes again the last one taken back, as
  /// Make makes a change; empty also when there is nothing to take back or make again.
  std::string Undo();
  std::string Redo();
  /// Why Make would refuse `change` now; empty when it would not.
  std::string Refusal(const SceneChange& change) const;

  /// Every change made so far, in order.
  const ChangeSchedule& Schedule() const { return schedule; }
  /// A mark for the run's curve for every change, at the first cycle after it, saying what
  /// changed, numbers with `decimalSeparator`.
  std::vector<CurveMark> Marks(std::string_view decimalSeparator) const;

 private:
  /// Makes and records the change, which Refusal has accepted.
  void MakeAccepted(const SceneChange& change);

  WatchedRun& run;
  EditHistory history;
  ChangeSchedule schedule;
};

/// What the curve's mark of `change` says, numbers with `decimalSeparator`.
QString MarkLabel(const SceneChange& change, std::string_view decimalSeparator);

}  // namespace antpath

#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "study/pictures/frame_canvases.h"

namespace antpath {

class StepFrames;
class WatchedRun;

/// A watched run's cycles shown ant step by ant step: where the showing of the last cycle's
/// steps stands, in steps from its first, and its frames. Each cycle shows its steps one after
/// another, then, for the time of one step more, the end of the cycle with the deposit. Refers
/// to the run, which keeps its steps from now on and must outlive it.
class StepPlayback {
 public:
  explicit StepPlayback(WatchedRun& run);
  ~StepPlayback();

  /// The run has just made a cycle: its steps are shown from the first on.
  void BeginCycle();
  /// `steps` further on, whole steps and parts of one.
  void Advance(double steps);
  /// On to the end of the step being shown, or of the first one not yet begun.
  void NextStep();
  /// The showing of the last cycle is over, or none has begun: the run may make the next cycle.
  bool Over() const;
  /// The cycle's steps are shown and its end is: the watch frame shows the deposit.
  bool AtCycleEnd() const;
  /// The frame of the step being shown at `size`, zoomed by `zoom`, numbers with
  /// `decimalSeparator`; valid while neither the size, the zoom nor the cycle changes.
  const QImage& Frame(QSize size, FrameZoom zoom, std::string_view decimalSeparator);
  /// The readout of the step being shown.
  std::string Readout() const;

 private:
  size_t StepCount() const;

  WatchedRun& run;
  std::unique_ptr<StepFrames> frames;
  QSize frameSize;
  FrameZoom frameZoom;
  bool begun = false;
  double position = 0;  ///< steps shown, with the part of the next one
};

}  // namespace antpath

#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <string>
#include <string_view>

#include "render/canvas.h"
#include "study/pictures/frame_canvases.h"
#include "study/pictures/pheromone_map.h"
#include "study/run/watched_run.h"

namespace antpath {

/// The frames of the last cycle of a watched run that keeps its ant steps, step by step, in the
/// watch frames' drawing: the pheromone and the best walk as the cycle began, every ant where
/// its first steps left it with its walk in the cycle, the ant making the next step drawn larger
/// on its way along the edge (back along it when it steps back, a black square where it finds a
/// dead end, on the goal when a local search shortens its walk), and below the area a readout of
/// the step over the map's legend. The deposit at the cycle's end is the watch frame's. Refers to
/// the run, which must outlive it.
class StepFrames {
 public:
  /// Frames of `size` pixels, at least kMinFrameWidth x kFrameBand + 100, numbers with
  /// `decimalSeparator`, the area zoomed by `zoom`.
  StepFrames(const WatchedRun& run, QSize size, std::string_view decimalSeparator,
             FrameZoom zoom = {});

  /// The frame after the first `done` steps of the last cycle, the next step `part` (0 to 1) of
  /// its way; valid until the next call.
  const QImage& Draw(size_t done, double part);

 private:
  const WatchedRun& run;
  const std::string separator;
  FrameCanvases canvases;
};

/// The step frames' readout after the first `done` steps of the run's last cycle: the cycle, the
/// step of how many, which ant makes the next one and what it does.
std::string StepReadout(const WatchedRun& run, size_t done);

}  // namespace antpath

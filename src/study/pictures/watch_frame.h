#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"
#include "study/pictures/frame_canvases.h"
#include "study/pictures/pheromone_map.h"
#include "study/run/watched_run.h"

namespace antpath {

/// The frames of one watched run at one size, in the pheromone map's drawing: every edge in the
/// colour of its pheromone on the map's logarithmic scale, every ant where it stands with the
/// walk it is making (an ant standing at a dead end as a black square), the best walk so far,
/// the shortest walk dashed, and below the area a readout (cycle, arrivals, best length, best /
/// optimum, restarts, colony time) over the map's legend; a replay of a recorded run that did not
/// find what the run found shows no best walk, and its readout says so. The area keeps its
/// proportions and fills what the readout and the legend leave. What every frame shares, the
/// background with the obstacles and every edge in the colour of the smallest pheromone, is
/// drawn once; a frame draws the edges of more pheromone over it. Refers to the run, which must
/// outlive it.
class WatchFrames {
 public:
  /// Frames of `size` pixels, at least kMinFrameWidth x kFrameBand + 100, numbers with
  /// `decimalSeparator`, the area zoomed by `zoom`.
  WatchFrames(const WatchedRun& run, QSize size, std::string_view decimalSeparator,
              FrameZoom zoom = {});

  /// The frame of the run as it stands now; valid until the next call.
  const QImage& Draw();

  /// The readout's text of the run as it stands now.
  std::string Readout() const;

 private:
  const WatchedRun& run;
  const std::string separator;
  FrameCanvases canvases;
};

/// The colours the frames draw in, 256 of them: the ants', the map's (213 of them along its
/// scale) and 31 greys for the edges of the letters.
std::vector<QRgb> FrameColours();

/// Pixels below the area: the readout's line and the legend.
constexpr int kFrameBand = 24 + kMapLegendHeight + 8;
/// The readout, the legend and the key of the ants side by side.
constexpr int kMinFrameWidth = 850;

}  // namespace antpath

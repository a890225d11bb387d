#pragma once

#include <QSize>

#include "render/canvas.h"
#include "search/yard.h"
#include "study/pictures/pheromone_map.h"

namespace antpath {

/// The canvases of frames of `size` pixels over a graph: the background every frame shares,
/// white with the obstacles, and the frame, drawn over a copy of the background each time, with
/// the graph placed in the area above the band.
struct FrameCanvases {
  FrameCanvases(const tYard& graph, QSize size);

  const MapPlacement placement;
  Canvas background;
  Canvas frame;
};

}  // namespace antpath

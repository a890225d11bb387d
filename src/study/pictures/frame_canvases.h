#pragma once

#include <QSize>

#include "render/canvas.h"
#include "search/yard.h"
#include "study/pictures/pheromone_map.h"

namespace antpath {

/// How a view zooms into a frame: what the whole frame shows at pixel p it shows at
/// p * factor + offset. The band below the area is not zoomed.
struct FrameZoom {
  double factor = 1;
  QPointF offset;
  bool Whole() const { return factor == 1 && offset.isNull(); }
  bool operator==(const FrameZoom&) const = default;
};

/// The canvases of frames of `size` pixels over a graph: the background every frame shares,
/// white with the obstacles, and the frame, drawn over a copy of the background each time, with
/// the graph placed in the area above the band, zoomed by `zoom`, so that a zoomed view's lines
/// and markers keep their widths in pixels.
struct FrameCanvases {
  FrameCanvases(const tYard& graph, QSize size, FrameZoom zoom = {});

  /// A zoomed frame's graph reaches into the band: white again there before the band is drawn.
  void ClearBand();

  const MapPlacement placement;
  const bool zoomed;
  Canvas background;
  Canvas frame;
};

}  // namespace antpath

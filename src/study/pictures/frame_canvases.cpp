/*
 * Paints the shared background once, white with the obstacles, and whitens the band under a zoomed
 * graph before the readout goes there.
 */
#include "study/pictures/frame_canvases.h"

#include "study/pictures/frame_drawing.h"
#include "study/pictures/watch_frame.h"

namespace antpath {

FrameCanvases::FrameCanvases(const tYard& graph, QSize size, FrameZoom zoom)
    : placement(MapPlacement::Filling(graph, FrameArea(size)).Zoomed(zoom.factor, zoom.offset)),
      zoomed(!zoom.Whole()),
      background(size.width(), size.height()),
      frame(size.width(), size.height()) {
  background.SetBrushColor(kFrameWhite);
  background.FillRect(0, 0, size.width(), size.height());
  MapPainter(background, graph, placement).Obstacles();
  // The readout's numbers change from frame to frame: keeping each drawing would only grow.
  frame.KeepTexts(false);
}

void FrameCanvases::ClearBand() {
  // Unzoomed, the area ends kFrameMargin pixels above the band, so the band needs no clearing.
  if (!zoomed) return;
  frame.SetBrushColor(kFrameWhite);
  frame.FillRect(0, frame.Height() - kFrameBand, frame.Width(), frame.Height());
}

}  // namespace antpath

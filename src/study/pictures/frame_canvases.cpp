#include "study/pictures/frame_canvases.h"

#include "study/pictures/frame_drawing.h"

namespace antpath {

FrameCanvases::FrameCanvases(const tYard& graph, QSize size)
    : placement(MapPlacement::Filling(graph, FrameArea(size))),
      background(size.width(), size.height()),
      frame(size.width(), size.height()) {
  background.SetBrushColor(kFrameWhite);
  background.FillRect(0, 0, size.width(), size.height());
  MapPainter(background, graph, placement).Obstacles();
  // The readout's numbers change from frame to frame: keeping each drawing would only grow.
  frame.KeepTexts(false);
}

}  // namespace antpath

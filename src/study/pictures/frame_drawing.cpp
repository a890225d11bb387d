/*
 * Works out a frame's drawing area and draws lines and markers at whole pixels, the markers around
 * a given centre.
 */
#include "study/pictures/frame_drawing.h"

#include "study/pictures/watch_frame.h"

namespace antpath {

QRect FrameArea(QSize size) {
  return QRect(kFrameMargin, kFrameMargin, size.width() - 2 * kFrameMargin,
               size.height() - 2 * kFrameMargin - kFrameBand);
}

void FrameLine(Canvas& canvas, QPoint from, QPoint to) {
  canvas.MoveTo(from.x(), from.y());
  canvas.LineTo(to.x(), to.y());
}

void AntDisc(Canvas& canvas, QPoint centre, int radius) {
  canvas.SetPenColor(kFrameBlack);
  canvas.SetBrushColor(kFrameAnt);
  // The + 1 makes the box 2 * radius + 1 pixels wide: radius 4 gives 9, with the centre pixel in
  // the middle.
  canvas.Ellipse(centre.x() - radius, centre.y() - radius, centre.x() + radius + 1,
                 centre.y() + radius + 1);
}

void DeadEndSquare(Canvas& canvas, QPoint centre, int half) {
  canvas.SetBrushColor(kFrameBlack);
  canvas.FillRect(centre.x() - half, centre.y() - half, centre.x() + half + 1,
                  centre.y() + half + 1);
}

}  // namespace antpath

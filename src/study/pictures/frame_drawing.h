#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "render/canvas.h"

namespace antpath {

/// What the watch frames and the step frames draw alike.
constexpr int kFrameMargin = 10;  // pixels round the area
constexpr int kFrameFontPixels = 13;
constexpr int kFrameAntRadius = 4;

inline const QColor kFrameWhite{255, 255, 255};
inline const QColor kFrameBlack{0, 0, 0};
inline const QColor kFrameAnt{220, 0, 220};

/// The area of a frame of `size` pixels: all but the margin and the band below it.
QRect FrameArea(QSize size);

/// A line in the pen's colour.
void FrameLine(Canvas& canvas, QPoint from, QPoint to);

/// An ant on its way: a disc of the ants' colour with a black rim.
void AntDisc(Canvas& canvas, QPoint centre, int radius);

/// An ant at a dead end: a black square of `half` pixels each side of its centre.
void DeadEndSquare(Canvas& canvas, QPoint centre, int half);

}  // namespace antpath

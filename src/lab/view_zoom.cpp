/*
 * Each change sets factor or offset first, then lets KeepCovering clamp the offset to the new
 * factor.
 */
#include "lab/view_zoom.h"

#include <algorithm>
#include <cmath>

namespace antpath {

void ViewZoom::ZoomAt(QPointF pixel, double notches, QSizeF size) {
  // Read before the factor changes: at factor 1, one notch at x = 100 gives offset 100 - 125 =
  // -25.
  const QPointF shown = ToWhole(pixel);
  factor = std::clamp(factor * std::pow(kNotch, notches), 1.0, kMaxZoom);
  offset = pixel - shown * factor;
  KeepCovering(size);
}

void ViewZoom::PanBy(QPointF delta, QSizeF size) {
  offset += delta;
  KeepCovering(size);
}

ViewZoom ViewZoom::Resized(QSizeF from, QSizeF to) const {
  ViewZoom resized = *this;
  if (from.isEmpty()) return resized;
  resized.offset = {offset.x() * to.width() / from.width(),
                    offset.y() * to.height() / from.height()};
  resized.KeepCovering(to);
  return resized;
}

void ViewZoom::KeepCovering(QSizeF size) {
  // A factor of at least 1 keeps the lower bound from exceeding 0.
  offset.setX(std::clamp(offset.x(), size.width() * (1 - factor), 0.0));
  offset.setY(std::clamp(offset.y(), size.height() * (1 - factor), 0.0));
}

}  // namespace antpath

#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <optional>

namespace antpath {

class ViewZoom;

/// Where the area of a model lies in a view: the whole area fills the view's rectangle less a
/// margin, scaled along x and y each on its own, so that a long narrow area is as legible as a
/// square one. Model units have their origin at the lower-left corner, y upwards; pixels at the
/// upper-left corner, y downwards.
class AreaMapping {
 public:
  /// `sizeX` x `sizeY` model units in `view` less `margin` pixels on each side; a side of no
  /// length is spread over the view as one of a unit.
  AreaMapping(double sizeX, double sizeY, QRectF view, double margin);

  /// The area of a watched run's frame of `frame` pixels, drawn as the frames draw it (the same
  /// scale along x and y), shown in a view of `view` pixels as large as it fits, in its middle.
  static AreaMapping OfFrame(double sizeX, double sizeY, QSize frame, QSize view);

  /// The mapping of the view zoomed and panned by `zoom`.
  AreaMapping Zoomed(const ViewZoom& zoom) const;

  QPointF ToPixel(double x, double y) const;
  QPointF ToModel(QPointF pixel) const;
  /// The whole model point nearest the pixel; none outside the area (a half unit round it
  /// included, since its edge points are points of the area).
  std::optional<QPoint> WholePointAt(QPointF pixel) const;
  /// The area's rectangle in pixels.
  QRectF AreaRect() const;
  double PixelsPerUnitX() const { return scaleX; }
  double PixelsPerUnitY() const { return scaleY; }

 private:
  double sizeX, sizeY;
  QRectF area;
  double scaleX, scaleY;  ///< pixels per model unit
};

}  // namespace antpath

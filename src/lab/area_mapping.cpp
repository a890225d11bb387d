/*
 * Converts between model units and view pixels with one offset and one scale for each axis, y
 * being flipped. OfFrame works out the rectangle a drawn frame's area takes in the view and hands
 * it to the constructor, while Zoomed transforms a copy. WholePointAt builds on ToModel and rounds
 * its result.
 */
#include "lab/area_mapping.h"

#include <algorithm>
#include <cmath>

#include "lab/view_zoom.h"
#include "search/yard.h"
#include "study/pictures/frame_drawing.h"
#include "study/pictures/pheromone_map.h"

namespace antpath {

// The scales are taken from the area after the margin is off: a view 220 pixels wide with margin
// 10 and sizeX 100 gives 200 / 100 = 2 pixels per unit. A sizeX of 0 divides by 1.
AreaMapping::AreaMapping(double sizeX, double sizeY, QRectF view, double margin)
    : sizeX(sizeX),
      sizeY(sizeY),
      area(view.adjusted(margin, margin, -margin, -margin)),
      scaleX(area.width() / std::max(sizeX, 1.0)),
      scaleY(area.height() / std::max(sizeY, 1.0)) {}

AreaMapping AreaMapping::OfFrame(double sizeX, double sizeY, QSize frame, QSize view) {
  const tYard area(static_cast<uint16_t>(sizeX), static_cast<uint16_t>(sizeY));
  const MapPlacement placement = MapPlacement::Filling(area, FrameArea(frame));
  const QSize fitted = frame.scaled(view, Qt::KeepAspectRatio);
  const double shrink = static_cast<double>(fitted.width()) / frame.width();
  // Integer division keeps the corner on a whole pixel: 101 spare pixels put it at 50.
  const QPointF corner((view.width() - fitted.width()) / 2, (view.height() - fitted.height()) / 2);
  const auto shown = [&](QPointF pixel) { return corner + pixel * shrink; };
  // The frame's placement spreads a side of no length over a unit, as this mapping does.
  const QRectF rect(shown(placement.Pixel(0, std::max(sizeY, 1.0))),
                    shown(placement.Pixel(std::max(sizeX, 1.0), 0)));
  return AreaMapping(sizeX, sizeY, rect, 0);
}

AreaMapping AreaMapping::Zoomed(const ViewZoom& zoom) const {
  AreaMapping zoomed = *this;
  // The rectangle and both scales must grow by the same factor, or ToPixel would place points
  // outside AreaRect.
  zoomed.area = QRectF(zoom.ToView(area.topLeft()), area.size() * zoom.Factor());
  zoomed.scaleX *= zoom.Factor();
  zoomed.scaleY *= zoom.Factor();
  return zoomed;
}

QPointF AreaMapping::ToPixel(double x, double y) const {
  return {area.left() + x * scaleX, area.bottom() - y * scaleY};
}

QPointF AreaMapping::ToModel(QPointF pixel) const {
  return {(pixel.x() - area.left()) / scaleX, (area.bottom() - pixel.y()) / scaleY};
}

std::optional<QPoint> AreaMapping::WholePointAt(QPointF pixel) const {
  const QPointF model = ToModel(pixel);
  const double x = std::round(model.x()), y = std::round(model.y());
  // Tested after rounding: with sizeX 10, 10.4 becomes 10 and is kept, 10.5 becomes 11 and is
  // refused.
  if (x < 0 || y < 0 || x > sizeX || y > sizeY) return std::nullopt;
  return QPoint(static_cast<int>(x), static_cast<int>(y));
}

QRectF AreaMapping::AreaRect() const {
  return area;
}

}  // namespace antpath

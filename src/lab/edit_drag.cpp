/*
 * Turns a mouse press and the mouse's present position into one scene change. The constructor
 * decides what is dragged, from the press alone, and that choice stays for the whole drag. Later
 * moves replace only the end point, and the result is computed anew from both pixels when asked
 * for, so no rounding adds up from move to move.
 */
#include "lab/edit_drag.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

#include "search/yard.h"

namespace antpath {

namespace {

/// `shift` whole units along an axis, as far as keeps [low, high] within [0, size] when it lies
/// within it already.
float KeptInside(float shift, float low, float high, float size) {
  // A box already outside can make the bounds cross, which std::clamp does not allow, so its shift
  // passes unchanged. Inside, a box from 2 to 5 in a size of 10 has a shift of 8 cut to 5 and one
  // of -4 to -2.
  if (low < 0 || high > size) return shift;
  return std::clamp(shift, -low, size - high);
}

}  // namespace

std::optional<uint32_t> BoxAt(const tYard& graph, QPointF at) {
  // The index is tested before it is lowered, so an empty list ends at once and index 0 is still
  // reached without wrapping.
  for (size_t i = graph.blocks.size(); i-- > 0;) {
    const tblock& block = *graph.blocks[i];
    if (at.x() >= block.x1 && at.x() <= block.x2 && at.y() >= block.y1 && at.y() <= block.y2)
      return static_cast<uint32_t>(i);
  }
  return std::nullopt;
}

EditDrag::EditDrag(const tYard& graph, const AreaMapping& mapping, QPointF pixel)
    : graph(graph), mapping(mapping), from(pixel), at(pixel) {
  // The distance is taken in pixels, so a marker is as easy to grab at any scale of the view.
  const auto grabs = [&](const tNode& end) {
    return QLineF(mapping.ToPixel(end.x, end.y), pixel).length() <= kGrabPixels;
  };
  const size_t nodes = graph.nodes.size();
  // The goal is asked before the start, and both before the boxes: a marker lying on a box wins
  // over it.
  if (nodes >= 2 && grabs(*graph.nodes[nodes - 1])) {
    kind = ChangeKind::kMoveGoal;
  } else if (nodes >= 2 && grabs(*graph.nodes[nodes - 2])) {
    kind = ChangeKind::kMoveStart;
  } else if (const std::optional<uint32_t> under = BoxAt(graph, mapping.ToModel(pixel))) {
    kind = ChangeKind::kMoveBox;
    box = *under;
  }
}

ChangePoint EditDrag::WholeAt(QPointF pixel) const {
  const QPointF model = mapping.ToModel(pixel);
  const auto whole = [](double value) {
    // Clamped before the cast, because a double beyond the range of uint16_t has no defined
    // conversion: -3.2 becomes 0.
    return static_cast<uint16_t>(std::clamp(std::round(value), 0.0, 65535.0));
  };
  return {whole(model.x()), whole(model.y())};
}

ChangeBox EditDrag::Drawn() const {
  const ChangePoint a = WholeAt(from), b = WholeAt(at);
  const auto inside = [](uint16_t value, float size) {
    return std::min(static_cast<float>(value), size);
  };
  // The corners are put in order, so a drag from (8, 2) to (3, 6) gives the box 3, 2, 8, 6.
  return {inside(std::min(a.x, b.x), graph.sizeX), inside(std::min(a.y, b.y), graph.sizeY),
          inside(std::max(a.x, b.x), graph.sizeX), inside(std::max(a.y, b.y), graph.sizeY)};
}

ChangeBox EditDrag::Moved() const {
  const tblock& block = *graph.blocks[box];
  // The shift is rounded, not the corners, so the box keeps its size and fractions: 1.5 to 4.5
  // dragged by 2.7 becomes 4.5 to 7.5 where there is room.
  const QPointF shift = mapping.ToModel(at) - mapping.ToModel(from);
  const float dx =
      KeptInside(std::round(static_cast<float>(shift.x())), block.x1, block.x2, graph.sizeX);
  const float dy =
      KeptInside(std::round(static_cast<float>(shift.y())), block.y1, block.y2, graph.sizeY);
  return {block.x1 + dx, block.y1 + dy, block.x2 + dx, block.y2 + dy};
}

std::optional<SceneChange> EditDrag::Change() const {
  SceneChange change;
  change.kind = kind;
  change.index = box;
  if (kind == ChangeKind::kAddBox || kind == ChangeKind::kMoveBox) {
    change.box = kind == ChangeKind::kAddBox ? Drawn() : Moved();
    const tblock* moved = kind == ChangeKind::kMoveBox ? graph.blocks[box].get() : nullptr;
    // One corner is enough to compare for a moved box, since both corners take the same shift.
    const bool none = moved != nullptr
                          ? change.box.x1 == moved->x1 && change.box.y1 == moved->y1
                          : change.box.x1 == change.box.x2 || change.box.y1 == change.box.y2;
    if (none) return std::nullopt;
    return change;
  }
  // These kinds are chosen only when the graph has at least two nodes, so the index is valid.
  const tNode& end = *graph.nodes[graph.nodes.size() - (kind == ChangeKind::kMoveGoal ? 1 : 2)];
  change.point = WholeAt(at);
  if (change.point.x == end.x && change.point.y == end.y) return std::nullopt;
  return change;
}

}  // namespace antpath

#pragma once

#include <QPointF>
#include <cstdint>
#include <optional>

#include "lab/area_mapping.h"
#include "search/scene_change.h"

class tYard;

namespace antpath {

/// What a drag with the left button over a watched run's view asks of its scene: begun on the
/// start's or the goal's marker it moves that end, on a box (the last drawn of those under it)
/// it moves the box, on empty ground it draws a new box from corner to corner. A box drawn has
/// whole corners, a box moved goes by whole units, and both stay inside the area; the start and
/// the goal go to whole points, which stop at the area's left and lower edges (no whole point
/// of the model lies beyond) but not at the others, where they are refused as outside it.
/// Refers to the graph, which must outlive it.
class EditDrag {
 public:
  /// Pixels from the centre of a start or goal marker within which a press takes it.
  static constexpr double kGrabPixels = 10;

  /// Begun at `pixel` of a view whose area `mapping` places, over `graph`: the run's graph, its
  /// boxes as the scene's, its start and goal the last two nodes.
  EditDrag(const tYard& graph, const AreaMapping& mapping, QPointF pixel);

  /// The mouse is at `pixel` now.
  void MoveTo(QPointF pixel) { at = pixel; }
  /// The change the drag asks for if let go now, at cycle 0; none while it would change nothing
  /// (a box of no width or height, a move by less than half a unit).
  std::optional<SceneChange> Change() const;

 private:
  ChangeBox Drawn() const;
  ChangeBox Moved() const;
  ChangePoint WholeAt(QPointF pixel) const;

  const tYard& graph;
  const AreaMapping mapping;
  const QPointF from;
  QPointF at;
  ChangeKind kind = ChangeKind::kAddBox;
  uint32_t box = 0;  ///< the box moved
};

/// The last drawn of the boxes of `graph` that hold model point `at`, borders included; none
/// when none does.
std::optional<uint32_t> BoxAt(const tYard& graph, QPointF at);

}  // namespace antpath

#pragma once

#include <cstdint>
#include <vector>

#include "render/canvas.h"
#include "render/scene.h"

class tNode;
class tYard;

namespace antpath {

/// The pictures of the runs of a study on one built graph differ only in the best path and in
/// whether one was found. What lies below the best path is drawn here once, for one of the two.
class SceneBackdrop {
 public:
  /// `yard` holds the built graph and must outlive the backdrop; start and goal in whole model
  /// units; `found`: the backdrop of the runs that found a path. It is drawn on `canvas`, a
  /// canvas of the picture's size, which may hold texts taken from the font engine before
  /// (PrepareNodeLabels).
  SceneBackdrop(const tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY,
                bool found, Canvas canvas = Canvas(kImageWidth, kImageHeight));

  /// The canvas of the picture's size as DrawScene leaves it right before the best path. A copy
  /// of it is a canvas to paint runs on: it draws the texts of PaintRun without the font engine.
  const Canvas& Drawn() const { return backdrop; }

  /// Paints on `image`, a canvas of the picture's size, the picture that the final drawing of a
  /// run of this outcome leaves (tAntarium::Run's second Draw and its not-found text), from the
  /// backdrop, without allocating once `image` has pixels of its own.
  void PaintRun(Canvas& image, const std::vector<tNode*>& bestPath) const;

 private:
  /// The view of a run's final drawing.
  SceneView View(const std::vector<tNode*>& bestPath) const;

  const tYard& yard;
  uint16_t startX, startY, goalX, goalY;
  bool found;
  Canvas backdrop;
};

}  // namespace antpath

#pragma once

#include <cstdint>
#include <vector>

#include "render/canvas.h"
#include "render/scene.h"

class tNode;
class tYard;

namespace antpath {

/// The pictures of many runs on one built graph, as a study makes them, differ only in the best
/// path and whether one was found. What lies below it is drawn once here, for both cases.
class SceneBackdrops {
 public:
  /// `yard` holds the built graph and must outlive the backdrops; start and goal in whole
  /// model units.
  SceneBackdrops(const tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX,
                 uint16_t goalY);

  /// The canvas of the picture's size as DrawScene leaves it right before the best path, for a
  /// run that found a path or not. A copy of it is the canvas to paint runs on: it draws the
  /// texts of PaintRun without the font engine.
  const Canvas& For(bool found) const { return found ? withPath : withoutPath; }

  /// Paints on `image` the picture that a run's final drawing leaves (tAntarium::Run's second
  /// Draw and its not-found text), from the backdrop, without allocating.
  void PaintRun(Canvas& image, bool found, const std::vector<tNode*>& bestPath) const;

 private:
  /// The view of a run's final drawing.
  SceneView View(bool found, const std::vector<tNode*>& bestPath) const;

  const tYard& yard;
  uint16_t startX, startY, goalX, goalY;
  Canvas withPath, withoutPath;
};

}  // namespace antpath

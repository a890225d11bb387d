/*
 * Paints once what the best path doesn't change, then makes each run's picture by copying those
 * pixels and drawing the path and axes, or the axes and a not-found text, on top.
 */
#include "render/scene_backdrop.h"

#include <utility>

namespace antpath {

SceneBackdrop::SceneBackdrop(const tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX,
                             uint16_t goalY, bool found, Canvas canvas)
    : yard(yard),
      startX(startX),
      startY(startY),
      goalX(goalX),
      goalY(goalY),
      found(found),
      backdrop(std::move(canvas)) {
  // Only fills the view's reference; painting the backdrop never reads the path.
  const std::vector<tNode*> none;
  backdrop.KeepTexts(false);  // each new one is drawn once here; only the front's are kept
  PaintSceneBackdrop(backdrop, View(none));
  backdrop.KeepTexts(true);
  PrepareFrontTexts(backdrop);
}

void SceneBackdrop::PaintRun(Canvas& image, const std::vector<tNode*>& bestPath) const {
  // Also resets the pen to width 1 and the font to blue, which the front would otherwise inherit
  // from the previous run.
  image.RepaintFrom(backdrop);
  PaintSceneFront(image, View(bestPath));
  if (!found) WriteNotFound(image);
}

// The view refers to bestPath without copying it, so it must not outlive that vector.
SceneView SceneBackdrop::View(const std::vector<tNode*>& bestPath) const {
  return {.yard = yard,
          .graph = true,
          .found = found,
          .startX = startX,
          .startY = startY,
          .goalX = goalX,
          .goalY = goalY,
          .bestPath = bestPath};
}

}  // namespace antpath

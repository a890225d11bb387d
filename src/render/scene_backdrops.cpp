/*
 * Draws the part of a study's pictures that its runs share once per outcome, then finishes each
 * run's picture on top of it. The constructor fills both canvases; painting a run only reads them
 * and changes the image it is given.
 */
#include "render/scene_backdrops.h"

#include "render/scene.h"

namespace antpath {

SceneBackdrops::SceneBackdrops(const tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX,
                               uint16_t goalY)
    : yard(yard),
      startX(startX),
      startY(startY),
      goalX(goalX),
      goalY(goalY),
      withPath(kImageWidth, kImageHeight),
      withoutPath(kImageWidth, kImageHeight) {
  const std::vector<tNode*> none;
  PaintSceneBackdrop(withPath, View(true, none));
  PrepareFrontTexts(withPath);
  withoutPath = withPath;  // the texts it keeps come along: each is taken from the engine once
  PaintSceneBackdrop(withoutPath, View(false, none));
}

void SceneBackdrops::PaintRun(Canvas& image, bool found,
                              const std::vector<tNode*>& bestPath) const {
  // The whole backdrop comes first, so that nothing of the run painted before on the same image
  // stays below this one's front.
  image.RepaintFrom(For(found));
  PaintSceneFront(image, View(found, bestPath));
  if (!found) WriteNotFound(image);
}

SceneView SceneBackdrops::View(bool found, const std::vector<tNode*>& bestPath) const {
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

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
  for (const bool found : {true, false}) {
    Canvas& backdrop = found ? withPath : withoutPath;
    PaintSceneBackdrop(backdrop, {.yard = yard,
                                  .graph = true,
                                  .found = found,
                                  .startX = startX,
                                  .startY = startY,
                                  .goalX = goalX,
                                  .goalY = goalY,
                                  .bestPath = none});
    PrepareFrontTexts(backdrop);
  }
}

void SceneBackdrops::PaintRun(Canvas& image, bool found,
                              const std::vector<tNode*>& bestPath) const {
  image.RepaintFrom(For(found));
  PaintSceneFront(image, {.yard = yard,
                          .graph = true,
                          .found = found,
                          .startX = startX,
                          .startY = startY,
                          .goalX = goalX,
                          .goalY = goalY,
                          .bestPath = bestPath});
  if (!found) WriteNotFound(image);
}

}  // namespace antpath

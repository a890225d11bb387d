// The lab's scene: drawn for a model of any size, and a refusal shown in red also where no model
// is left to draw.

#include "lab/scene_widget.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <memory>
#include <string>

#include "lab/scene_check.h"
#include "search/yard.h"

namespace antpath {
namespace {

const QColor kBlock(121, 85, 72);
const QColor kRefusal(176, 0, 32);

QImage Drawn(SceneWidget& widget) {
  widget.resize(600, 400);
  return widget.grab().toImage();
}

bool AnyOf(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

// An obstacle over the lower half of the area; its middle is in it wherever the area has room.
TEST(LabSceneWidget, DrawsAModelOfNoneOneOrTheLargestSize) {
  for (const uint16_t sizeX : {0, 1, 65535})
    for (const uint16_t sizeY : {0, 1, 65535}) {
      SCOPED_TRACE(std::to_string(sizeX) + " x " + std::to_string(sizeY));
      SceneCheck scene;
      scene.model = std::make_unique<tYard>(sizeX, sizeY);
      scene.model->AddBlock(0, 0, sizeX, sizeY / 2.0f);
      SceneWidget widget;
      widget.ShowScene(&scene, QPoint(0, 0), QPoint(sizeX, sizeY));
      const QImage image = Drawn(widget);
      const std::optional<AreaMapping> mapping = widget.Mapping();
      ASSERT_TRUE(mapping);
      if (sizeX == 0 || sizeY == 0) continue;
      const QPointF middle = mapping->ToPixel(sizeX / 2.0, sizeY / 4.0);
      EXPECT_EQ(image.pixelColor(middle.toPoint()), kBlock);
    }
}

TEST(LabSceneWidget, ARefusalWithoutAModelIsShownInRed) {
  SceneCheck scene;
  scene.refusal = "Ze souboru modelu nelze přečíst žádnou hodnotu: prázdný.txt";
  SceneWidget widget;
  widget.ShowScene(&scene, std::nullopt, std::nullopt);
  EXPECT_TRUE(AnyOf(Drawn(widget), kRefusal));
  EXPECT_FALSE(widget.Mapping());
}

}  // namespace
}  // namespace antpath

// Where the area of a model lies in the lab's scene, and which whole model point a click hits,
// for square and long narrow areas.

#include "lab/area_mapping.h"

#include <gtest/gtest.h>

namespace antpath {
namespace {

struct Case {
  const char* name;
  double sizeX, sizeY;
  QRectF view;
  double margin;
  QPointF pixel;                // where the user clicks
  std::optional<QPoint> point;  // the whole model point it sets, worked out by hand
};

// 100 x 100 in 540 x 540 with margin 20: 5 pixels per unit both ways; the origin at (20, 520).
// 1000 x 60 in 1020 x 140 with margin 10: 1 pixel per unit along x, 2 along y; origin (10, 130).
const Case kCases[] = {
    {"square, origin", 100, 100, {0, 0, 540, 540}, 20, {20, 520}, QPoint(0, 0)},
    {"square, upper right corner", 100, 100, {0, 0, 540, 540}, 20, {520, 20}, QPoint(100, 100)},
    {"square, rounds to the nearest", 100, 100, {0, 0, 540, 540}, 20, {32.4, 505.6}, QPoint(2, 3)},
    {"square, half a unit outside still the edge",
     100,
     100,
     {0, 0, 540, 540},
     20,
     {18, 522},
     QPoint(0, 0)},
    {"square, in the margin beyond", 100, 100, {0, 0, 540, 540}, 20, {10, 300}, std::nullopt},
    {"narrow, far right", 1000, 60, {0, 0, 1020, 140}, 10, {1005, 70}, QPoint(995, 30)},
    {"narrow, top edge", 1000, 60, {0, 0, 1020, 140}, 10, {510, 10}, QPoint(500, 60)},
    {"narrow, below the area", 1000, 60, {0, 0, 1020, 140}, 10, {510, 135}, std::nullopt},
    {"view not at the origin", 100, 100, {100, 50, 540, 540}, 20, {120, 570}, QPoint(0, 0)},
    // A side of no length is spread over the view as one of a unit: 500 pixels.
    {"no width, on its line", 0, 100, {0, 0, 540, 540}, 20, {120, 270}, QPoint(0, 50)},
    {"no width, right of its line", 0, 100, {0, 0, 540, 540}, 20, {400, 270}, std::nullopt},
    {"no height, on its line", 100, 0, {0, 0, 540, 540}, 20, {270, 500}, QPoint(50, 0)},
    {"one by one", 1, 1, {0, 0, 540, 540}, 20, {370, 170}, QPoint(1, 1)},
    {"largest width, far corner", 65535, 100, {0, 0, 540, 540}, 20, {520, 20}, QPoint(65535, 100)},
};

TEST(AreaMapping, ClicksHitTheWholePointUnderThem) {
  for (const Case& c : kCases) {
    const AreaMapping mapping(c.sizeX, c.sizeY, c.view, c.margin);
    EXPECT_EQ(mapping.WholePointAt(c.pixel), c.point) << c.name;
  }
}

TEST(AreaMapping, FillsTheViewWhateverTheProportions) {
  const AreaMapping narrow(1000, 60, {0, 0, 800, 600}, 20);
  EXPECT_EQ(narrow.AreaRect(), QRectF(20, 20, 760, 560));
  EXPECT_DOUBLE_EQ(narrow.PixelsPerUnitX(), 0.76);
  EXPECT_DOUBLE_EQ(narrow.PixelsPerUnitY(), 560.0 / 60);
}

TEST(AreaMapping, PixelAndModelAreInverse) {
  for (const Case& c : kCases) {
    const AreaMapping mapping(c.sizeX, c.sizeY, c.view, c.margin);
    for (const QPointF model : {QPointF(0, 0), QPointF(c.sizeX, c.sizeY), QPointF(12.5, 7.25)}) {
      const QPointF back = mapping.ToModel(mapping.ToPixel(model.x(), model.y()));
      EXPECT_NEAR(back.x(), model.x(), 1e-9) << c.name;
      EXPECT_NEAR(back.y(), model.y(), 1e-9) << c.name;
    }
  }
}

}  // namespace
}  // namespace antpath

// Where the area of a model lies in the lab's scene, and which whole model point a click hits,
// for square and long narrow areas, whole or zoomed and panned.

#include "lab/area_mapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "lab/view_zoom.h"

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

// One step of the user's: a wheel of `notches` at `pixel`, or a drag by `pixel`.
struct Gesture {
  enum { kWheel, kDrag } kind;
  QPointF pixel;
  double notches = 0;
};

struct ZoomCase {
  const char* name;
  double sizeX, sizeY;
  std::vector<Gesture> gestures;
  QPointF pixel;
  std::optional<QPoint> point;  // worked out by hand
};

// 100 x 100 (and others) in 540 x 540 with margin 20, 5 pixels per unit whole, the origin at
// (20, 520). Two notches zoom by 1.25^2 = 1.5625 (7.8125 pixels per unit); at the centre
// (270, 270) that leaves the offset at 270 - 270 * 1.5625 = -151.875 on both axes. The offset
// stays within 540 * (1 - 1.5625) = -303.75 and 0.
const ZoomCase kZoomCases[] = {
    {"zoom at the centre keeps it",
     100,
     100,
     {{Gesture::kWheel, {270, 270}, 2}},
     {270, 270},
     QPoint(50, 50)},
    {"zoom at the centre, ten units right",
     100,
     100,
     {{Gesture::kWheel, {270, 270}, 2}},
     {348.125, 270},
     QPoint(60, 50)},
    {"zoom at the origin keeps it",
     100,
     100,
     {{Gesture::kWheel, {20, 520}, 2}},
     {20, 520},
     QPoint(0, 0)},
    {"zoom, then drag ten units left",
     100,
     100,
     {{Gesture::kWheel, {270, 270}, 2}, {Gesture::kDrag, {-78.125, 0}}},
     {270, 270},
     QPoint(60, 50)},
    // The offset along x stops at 0: pixel 62.5 shows the whole view's 40, model x 4.
    {"a drag stops where the picture ends",
     100,
     100,
     {{Gesture::kWheel, {270, 270}, 2}, {Gesture::kDrag, {500, 0}}},
     {62.5, 270},
     QPoint(4, 50)},
    {"zoomed out past the whole, the whole again",
     100,
     100,
     {{Gesture::kWheel, {270, 270}, 2}, {Gesture::kWheel, {100, 100}, -5}},
     {520, 20},
     QPoint(100, 100)},
    // At the limit of 64, 0.6 units are 192 pixels from the centre.
    {"zoom stops at its limit",
     100,
     100,
     {{Gesture::kWheel, {270, 270}, 100}},
     {462, 270},
     QPoint(51, 50)},
    {"largest width, zoomed at its far corner",
     65535,
     100,
     {{Gesture::kWheel, {520, 20}, 2}},
     {520, 20},
     QPoint(65535, 100)},
    // No width is spread as one unit: 500 pixels, 781.25 zoomed; the line at x 0 stays at 20.
    {"no width, zoomed at its line",
     0,
     100,
     {{Gesture::kWheel, {20, 270}, 2}},
     {20, 270},
     QPoint(0, 50)},
    // 0.2 units of 781.25 pixels left and down of the middle, which is (0.5, 0.5).
    {"one by one, zoomed at its middle",
     1,
     1,
     {{Gesture::kWheel, {270, 270}, 2}},
     {113.75, 426.25},
     QPoint(0, 0)},
};

TEST(AreaMapping, ClicksUnderZoomAndPanHitThePointUnderThem) {
  const QSizeF view(540, 540);
  for (const ZoomCase& c : kZoomCases) {
    ViewZoom zoom;
    for (const Gesture& gesture : c.gestures)
      if (gesture.kind == Gesture::kWheel)
        zoom.ZoomAt(gesture.pixel, gesture.notches, view);
      else
        zoom.PanBy(gesture.pixel, view);
    const AreaMapping mapping = AreaMapping(c.sizeX, c.sizeY, {{0, 0}, view}, 20).Zoomed(zoom);
    EXPECT_EQ(mapping.WholePointAt(c.pixel), c.point) << c.name;
  }
}

TEST(AreaMapping, ZoomedAndPannedPixelAndModelAreInverse) {
  ViewZoom zoom;
  zoom.ZoomAt({300, 100}, 7, {540, 540});
  zoom.PanBy({-40, 25}, {540, 540});
  const AreaMapping mapping = AreaMapping(1000, 60, {0, 0, 540, 540}, 20).Zoomed(zoom);
  for (const QPointF model : {QPointF(0, 0), QPointF(1000, 60), QPointF(412.5, 7.25)}) {
    const QPointF back = mapping.ToModel(mapping.ToPixel(model.x(), model.y()));
    EXPECT_NEAR(back.x(), model.x(), 1e-9);
    EXPECT_NEAR(back.y(), model.y(), 1e-9);
  }
}

struct FrameCase {
  const char* name;
  QSize frame, view;
  QPointF model;
  QPointF pixel;  // worked out by hand
};

// A frame of 900 x 700 draws its area within 10 pixels of its edges and above a band of 88:
// 880 x 592 pixels, so a 100 x 100 area takes 5.92 pixels a unit, from x 154 to 746, its
// origin at (154, 602). Halved, the frame shows it at 2.96 a unit from (77, 301).
const FrameCase kFrameCases[] = {
    {"frame at its size, origin", {900, 700}, {900, 700}, {0, 0}, {154, 602}},
    {"frame at its size, far corner", {900, 700}, {900, 700}, {100, 100}, {746, 10}},
    {"frame halved in a view half its size", {900, 700}, {450, 350}, {50, 50}, {225, 153}},
    {"frame centred in a wider view", {900, 700}, {1100, 700}, {0, 0}, {254, 602}},
};

TEST(AreaMapping, AFramesAreaLiesWhereTheFrameDrawsIt) {
  for (const FrameCase& c : kFrameCases) {
    const AreaMapping mapping = AreaMapping::OfFrame(100, 100, c.frame, c.view);
    const QPointF pixel = mapping.ToPixel(c.model.x(), c.model.y());
    EXPECT_NEAR(pixel.x(), c.pixel.x(), 1e-9) << c.name;
    EXPECT_NEAR(pixel.y(), c.pixel.y(), 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace antpath

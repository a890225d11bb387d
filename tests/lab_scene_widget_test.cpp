// The lab's scene: drawn for a model of any size, a refusal shown in red also where no model
// is left to draw, and clicks that set the point under them when the scene is zoomed and panned.

#include "lab/scene_widget.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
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

void Wheel(SceneWidget& widget, QPoint at, int notches) {
  QWheelEvent event(at, widget.mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

QPoint StartPickedAt(SceneWidget& widget, QPoint at) {
  QSignalSpy picked(&widget, &SceneWidget::startPicked);
  QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
  return picked.size() == 1 ? picked[0][0].toPoint() : QPoint(-1, -1);
}

// 100 x 100 in 600 x 400: the area from x 46 to 566 and y 34 to 366, 5.2 pixels per unit
// across and 3.32 up, so (306, 200) shows (50, 50). Two notches at it zoom by 1.5625 and leave
// the offset at (-172.125, -112.5); a drag of 87 pixels left moves it to -259.125.
TEST(LabSceneWidget, ClicksSetThePointUnderThemZoomedAndPanned) {
  SceneCheck scene;
  scene.model = std::make_unique<tYard>(100, 100);
  SceneWidget widget;
  widget.ShowScene(&scene, std::nullopt, std::nullopt);
  Drawn(widget);
  Wheel(widget, {306, 200}, 2);
  EXPECT_EQ(StartPickedAt(widget, {306, 200}), QPoint(50, 50)) << "under the wheel";
  EXPECT_EQ(StartPickedAt(widget, {387, 200}), QPoint(60, 50)) << "10 units right, zoomed";
  QTest::mousePress(&widget, Qt::MiddleButton, {}, {387, 200});
  QTest::mouseMove(&widget, {300, 200});
  QTest::mouseRelease(&widget, Qt::MiddleButton, {}, {300, 200});
  EXPECT_EQ(StartPickedAt(widget, {300, 200}), QPoint(60, 50)) << "dragged under the cursor";
  QTest::keyClick(&widget, Qt::Key_Home);
  EXPECT_EQ(StartPickedAt(widget, {300, 200}), QPoint(49, 50)) << "whole again";
}

TEST(LabSceneWidget, ZoomsOnAModelOfNoneOneOrTheLargestSize) {
  for (const uint16_t size : {0, 1, 65535}) {
    SCOPED_TRACE(size);
    SceneCheck scene;
    scene.model = std::make_unique<tYard>(size, size);
    scene.model->AddBlock(0, 0, size, size / 2.0f);
    SceneWidget widget;
    widget.ShowScene(&scene, QPoint(0, 0), QPoint(size, size));
    Drawn(widget);
    Wheel(widget, {306, 300}, 30);
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(widget.Zoom().Factor(), ViewZoom::kMaxZoom);
    if (size > 0) {
      EXPECT_EQ(image.pixelColor(306, 380), kBlock);
    }
  }
}

// A frame of a watched run, red on the left half and blue on the right, fills the 600 x 400
// view. Two notches at (450, 200) leave the offset at 450 - 450 * 1.5625 = -253.125: pixel 280
// shows the frame's (280 + 253.125) / 1.5625 = 341.2, on the blue half.
TEST(LabSceneWidget, AWatchedRunsFrameZoomsAroundTheCursor) {
  QImage frame(600, 400, QImage::Format_RGB32);
  frame.fill(Qt::red);
  for (int y = 0; y < 400; ++y)
    for (int x = 300; x < 600; ++x) frame.setPixelColor(x, y, Qt::blue);
  SceneWidget widget;
  widget.ShowFrame(frame);
  EXPECT_EQ(Drawn(widget).pixelColor(280, 200), QColor(Qt::red));
  Wheel(widget, {450, 200}, 2);
  EXPECT_EQ(widget.grab().toImage().pixelColor(280, 200), QColor(Qt::blue));
}

struct FrameZoomCase {
  const char* name;
  QSize frame;
  double offsetX, offsetY;  // of the frame zoomed, worked out by hand
};

// Two notches at (450, 200) of the 600 x 400 view zoom by 1.5625 with the offset (-253.125,
// -112.5). A frame of f x the view's pixels has that offset times f; a frame fitted with a
// margin of m pixels above has 0.5625 * m more, times f.
const FrameZoomCase kFrameZooms[] = {
    {"as large as the view", {600, 400}, -253.125, -112.5},
    {"twice the view", {1200, 800}, -506.25, -225},
    {"twice as wide, 100 pixels above and below", {1200, 400}, -506.25, -112.5},
};

TEST(LabSceneWidget, AFrameIsZoomedToShowWhatTheViewsZoomShows) {
  for (const FrameZoomCase& c : kFrameZooms) {
    SceneWidget widget;
    Drawn(widget);
    Wheel(widget, {450, 200}, 2);
    const FrameZoom zoom = widget.ZoomOfFrame(c.frame);
    EXPECT_DOUBLE_EQ(zoom.factor, 1.5625) << c.name;
    EXPECT_DOUBLE_EQ(zoom.offset.x(), c.offsetX) << c.name;
    EXPECT_DOUBLE_EQ(zoom.offset.y(), c.offsetY) << c.name;
  }
}

// Columns of one pixel, red and blue by turns, which any scaling of the picture would blend.
TEST(LabSceneWidget, AFrameDrawnAtTheViewsZoomIsShownAsItIsDrawn) {
  QImage frame(600, 400, QImage::Format_RGB32);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) frame.setPixelColor(x, y, x % 2 == 0 ? Qt::red : Qt::blue);
  SceneWidget widget;
  Drawn(widget);
  QSignalSpy zoomed(&widget, &SceneWidget::zoomChanged);
  Wheel(widget, {450, 200}, 2);
  EXPECT_EQ(zoomed.size(), 1);
  widget.ShowFrame(frame, widget.Zoom());
  EXPECT_EQ(widget.grab().toImage().convertToFormat(QImage::Format_RGB32), frame);
}

}  // namespace
}  // namespace antpath

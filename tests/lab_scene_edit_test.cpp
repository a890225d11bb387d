// Editing a watched run's scene with the mouse on its frame: what a drag, Delete and a refusal
// ask for, in model units, whole and zoomed; and what undo and redo make after boxes have come
// and gone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "lab/edit_history.h"
#include "lab/scene_check.h"
#include "lab/scene_widget.h"
#include "search/yard.h"

namespace antpath {
namespace {

// Sends mouse and key events to a SceneWidget and compares the change it asks for through
// editRequested with the expected one, then tests EditHistory without a widget. The widget tests
// share one fixture. Nothing is connected to the request, so the scene stays as it was set up and
// one drag can't disturb the next. The history tests keep their own plain scene, because undo and
// redo only name a change: the caller makes it and reports it back.
const QColor kRefusal(176, 0, 32);

SceneChange AddBox(ChangeBox box) {
  return AddBoxChange(0, box);
}
SceneChange MoveBox(uint32_t index, ChangeBox box) {
  return MoveBoxChange(0, index, box);
}
SceneChange RemoveBox(uint32_t index) {
  return RemoveBoxChange(0, index);
}
SceneChange MoveStart(ChangePoint to) {
  return PointChange(0, ChangeKind::kMoveStart, to);
}
SceneChange MoveGoal(ChangePoint to) {
  return PointChange(0, ChangeKind::kMoveGoal, to);
}

/// A 100 x 100 scene with box 0 from (20, 20) to (40, 40) under box 1 from (30, 30) to (50, 50),
/// the start at (5, 5), the goal at (95, 95), shown on a frame of 900 x 700 in a view of its size:
/// 5.92 pixels a unit, the origin at pixel (154, 602) (tests/lab_area_mapping_test.cpp).
class SceneEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.model = std::make_unique<tYard>(100, 100);
    graph = std::make_unique<tYard>(100, 100);
    // The yard shown and the yard given for editing get the same boxes in the same order, because
    // a change names its box by index: the first added is 0, the second 1.
    for (tYard* yard : {scene.model.get(), graph.get()}) {
      yard->AddBlock(20, 20, 40, 40);
      yard->AddBlock(30, 30, 50, 50);
    }
    BuildGraphWithoutMatrices(*graph, 5, 5, 95, 95);
    widget.resize(900, 700);
    widget.ShowScene(&scene, QPoint(5, 5), QPoint(95, 95));
    QImage frame(900, 700, QImage::Format_RGB32);
    frame.fill(Qt::white);
    widget.ShowFrame(frame);
    widget.EditScene(graph.get());
  }

  /// The view's pixel of model point (x, y), whole or zoomed.
  QPointF Pixel(double x, double y) const {
    // Model y grows upwards and pixel y downwards, hence the minus. Point (20, 20) is at 154 +
    // 118.4 = 272.4 across and 602 - 118.4 = 483.6 down in the whole view; ToView then gives the
    // place where the present zoom shows it.
    return widget.Zoom().ToView(QPointF(154 + 5.92 * x, 602 - 5.92 * y));
  }
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    // `buttons` is what is held after the event, so a release passes none. sendEvent returns once
    // the widget has handled the event, so callers can count signals at once, and it delivers
    // positions outside the view too.
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
  /// What a drag with the left button from model point `from` to `to` asks for.
  std::optional<SceneChange> Dragged(QPointF from, QPointF to) {
    // The spy is made afresh for each drag, so it counts this drag's requests and no earlier ones.
    QSignalSpy asked(&widget, &SceneWidget::editRequested);
    Mouse(QEvent::MouseButtonPress, Pixel(from.x(), from.y()), Qt::LeftButton);
    Mouse(QEvent::MouseMove, (Pixel(from.x(), from.y()) + Pixel(to.x(), to.y())) / 2,
          Qt::LeftButton);
    Mouse(QEvent::MouseMove, Pixel(to.x(), to.y()), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, Pixel(to.x(), to.y()), Qt::NoButton);
    // One drag must ask exactly once, on whichever event: a request on each of the two moves would
    // make the count wrong and give nullopt.
    if (asked.size() != 1) return std::nullopt;
    return asked[0][0].value<SceneChange>();
  }
  std::optional<SceneChange> DeletedAt(QPointF at) {
    QSignalSpy asked(&widget, &SceneWidget::editRequested);
    // A key event carries no position, so the cursor is first moved there with no button held.
    Mouse(QEvent::MouseMove, Pixel(at.x(), at.y()), Qt::NoButton);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    if (asked.size() != 1) return std::nullopt;
    return asked[0][0].value<SceneChange>();
  }

  // The widget is given plain pointers to the scene and the graph. Declared last, it is destroyed
  // first, while both still exist.
  SceneCheck scene;
  std::unique_ptr<tYard> graph;
  SceneWidget widget;
};

struct DragCase {
  const char* name;
  QPointF from, to;  // model units
  std::optional<SceneChange> change;
};

// A moved box goes by the rounded way of the drag: from (35, 35) to (45.4, 33.2) is 10 right and 2
// down, so (30, 30) becomes (40, 28). The start goes to the rounded cursor instead: (12.4, 7.6)
// gives (12, 8), although it was taken one unit beside its centre. Drawn and moved boxes end at
// the area's edge, while the goal may pass the right one, to 103.
const DragCase kDragCases[] = {
    {"a box drawn on empty ground, its corners rounded",
     {60.2, 10.4},
     {80.6, 25.3},
     AddBox({60, 10, 81, 25})},
    {"a box drawn from its upper right corner", {80, 25}, {60, 10}, AddBox({60, 10, 80, 25})},
    {"a box drawn past the area's edge ends at it", {90, 80}, {104, 90}, AddBox({90, 80, 100, 90})},
    {"a drag of less than half a unit draws nothing", {60, 60}, {60.3, 60.2}, std::nullopt},
    {"the last drawn of two boxes under the press is moved by whole units",
     {35, 35},
     {45.4, 33.2},
     MoveBox(1, {40, 28, 60, 48})},
    {"a box moved past the area's edge stops at it",
     {25, 25},
     {-30, 25},
     MoveBox(0, {0, 20, 20, 40})},
    {"the start taken beside its centre", {6, 5.5}, {12.4, 7.6}, MoveStart({12, 8})},
    {"the goal taken beyond the area", {95, 95}, {103, 95}, MoveGoal({103, 95})},
    {"the start stopped at the area's left edge", {5, 5}, {-4, 10}, MoveStart({0, 10})},
};

TEST_F(SceneEditing, ADragAsksForTheChangeUnderItWholeAndZoomed) {
  for (const bool zoomed : {false, true}) {
    if (zoomed) {
      QWheelEvent wheel(QPointF(450, 300), widget.mapToGlobal(QPointF(450, 300)), {}, {0, 120},
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&widget, &wheel);
      ASSERT_GT(widget.Zoom().Factor(), 1);
    }
    // The same model points serve both rounds, as Pixel follows the zoom. Whole units must come
    // out the same at either scale.
    for (const DragCase& c : kDragCases)
      EXPECT_EQ(Dragged(c.from, c.to), c.change) << c.name << (zoomed ? ", zoomed" : "");
  }
}

TEST_F(SceneEditing, DeleteRemovesTheLastDrawnBoxUnderTheCursor) {
  // (35, 35) lies in both boxes and the higher index wins; (22, 22) lies in box 0 alone, as box 1
  // begins at 30.
  EXPECT_EQ(DeletedAt({35, 35}), RemoveBox(1));
  EXPECT_EQ(DeletedAt({22, 22}), RemoveBox(0));
  EXPECT_EQ(DeletedAt({70, 70}), std::nullopt) << "no box there";
}

TEST_F(SceneEditing, NothingIsAskedOfAScenePlainOrNotEditable) {
  widget.EditScene(nullptr);
  EXPECT_EQ(Dragged({60, 10}, {80, 25}), std::nullopt) << "a frame of a scene not to be edited";
  EXPECT_EQ(DeletedAt({35, 35}), std::nullopt);
  widget.EditScene(graph.get());
  // An empty frame brings back the plain scene. The graph is still set, so this shows that editing
  // needs a frame as well as a graph.
  widget.ShowFrame({});
  QSignalSpy started(&widget, &SceneWidget::startPicked);
  EXPECT_EQ(Dragged({60, 10}, {80, 25}), std::nullopt) << "the scene before a run";
  EXPECT_EQ(started.size(), 1) << "whose press sets the start, as before";
}

TEST_F(SceneEditing, ARefusedDragIsShownInRedUntilLetGo) {
  // The check answers with the reason for a refusal, and an empty string means the change may be
  // made.
  widget.SetEditCheck([](const SceneChange& edit) {
    return edit.kind == ChangeKind::kMoveStart ? std::string("mimo rozsah") : std::string();
  });
  // Looks for the exact colour in a fresh picture of the widget, so it has to be called while the
  // drag is in the state to be tested.
  const auto anyRefusal = [this] {
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == kRefusal) return true;
    return false;
  };
  // The events are sent one by one because Dragged would let the button go before the picture
  // could be looked at.
  Mouse(QEvent::MouseButtonPress, Pixel(60, 10), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(80, 25), Qt::LeftButton);
  EXPECT_FALSE(anyRefusal()) << "a box drawn is not refused";
  Mouse(QEvent::MouseButtonRelease, Pixel(80, 25), Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, Pixel(5, 5), Qt::LeftButton);
  Mouse(QEvent::MouseMove, Pixel(20, 5), Qt::LeftButton);
  EXPECT_TRUE(anyRefusal()) << "the start's move is";
  Mouse(QEvent::MouseButtonRelease, Pixel(20, 5), Qt::NoButton);
  EXPECT_FALSE(anyRefusal()) << "let go";
}

/// A scene as the history's caller keeps it, each change made on it by hand.
struct PlainScene {
  std::vector<ChangeBox> boxes;
  ChangePoint start, goal;

  void Make(const SceneChange& change) {
    if (change.kind == ChangeKind::kAddBox) boxes.push_back(change.box);
    if (change.kind == ChangeKind::kMoveBox) boxes.at(change.index) = change.box;
    // Every box after the erased one moves down by one index, which is what the history has to
    // follow.
    if (change.kind == ChangeKind::kRemoveBox) boxes.erase(boxes.begin() + change.index);
    if (change.kind == ChangeKind::kMoveStart) start = change.point;
    if (change.kind == ChangeKind::kMoveGoal) goal = change.point;
  }
  std::unique_ptr<tYard> Yard() const {
    auto yard = std::make_unique<tYard>(100, 100);
    for (const ChangeBox& box : boxes) yard->AddBlock(box.x1, box.y1, box.x2, box.y2);
    yard->AddNode(start.x, start.y);
    yard->AddNode(goal.x, goal.y);
    return yard;
  }
  /// The boxes whatever their order, which putting a removed box back changes.
  std::vector<std::tuple<float, float, float, float>> BoxSet() const {
    std::vector<std::tuple<float, float, float, float>> set;
    for (const ChangeBox& box : boxes) set.emplace_back(box.x1, box.y1, box.x2, box.y2);
    std::sort(set.begin(), set.end());
    return set;
  }
};

// Boxes A, B and C; C is moved, A removed, D added, the start moved. Taking them back puts A
// back last, so that C, moved back after it, is then the second box; made again, A is removed
// from the third place.
TEST(EditHistory, TakesBackAndMakesAgainWhereverTheBoxesHaveGone) {
  const ChangeBox a{0, 0, 10, 10}, b{20, 0, 30, 10}, c{40, 0, 50, 10}, c2{40, 20, 50, 30},
      d{60, 60, 70, 70};
  PlainScene scene{{a, b, c}, {5, 50}, {95, 95}};
  const PlainScene original = scene;
  // The history is told how many boxes there are at the beginning, here the three of the scene.
  EditHistory history(3);
  EXPECT_EQ(history.UndoChange(), std::nullopt);
  const std::vector<SceneChange> made = {MoveBox(2, c2), RemoveBox(0), AddBox(d),
                                         MoveStart({9, 9})};
  for (const SceneChange& change : made) {
    // Made gets the yard as it is before the change. A change holds only the new place, so the old
    // one, such as the start at (5, 50), has to be read from the yard; making the change first
    // would lose it.
    history.Made(change, *scene.Yard());
    scene.Make(change);
  }
  const PlainScene edited = scene;
  // The boxes go from B, C2, D to B, C2 to B, C2, A and end as B, C, A, so C is at index 1 and no
  // longer at 2.
  const std::vector<SceneChange> takenBack = {MoveStart({5, 50}), RemoveBox(2), AddBox(a),
                                              MoveBox(1, c)};
  for (const SceneChange& expected : takenBack) {
    ASSERT_EQ(history.UndoChange(), expected);
    scene.Make(expected);
    history.Undone();
  }
  EXPECT_EQ(history.UndoChange(), std::nullopt) << "all taken back";
  EXPECT_EQ(scene.BoxSet(), original.BoxSet());
  EXPECT_EQ(scene.start, original.start);
  // From B, C, A the boxes go to B, C2, A, then B, C2, then B, C2, D: the indexes differ from
  // those in `made`, yet the scene ends the same.
  const std::vector<SceneChange> madeAgain = {MoveBox(1, c2), RemoveBox(2), AddBox(d),
                                              MoveStart({9, 9})};
  for (const SceneChange& expected : madeAgain) {
    ASSERT_EQ(history.RedoChange(), expected);
    scene.Make(expected);
    history.Redone();
  }
  EXPECT_EQ(history.RedoChange(), std::nullopt);
  EXPECT_EQ(scene.BoxSet(), edited.BoxSet());
  EXPECT_EQ(scene.start, edited.start);
}

TEST(EditHistory, ANewChangeEndsWhatCouldBeMadeAgain) {
  PlainScene scene{{{0, 0, 10, 10}}, {5, 50}, {95, 95}};
  EditHistory history(1);
  history.Made(MoveGoal({90, 90}), *scene.Yard());
  scene.Make(MoveGoal({90, 90}));
  ASSERT_EQ(history.UndoChange(), MoveGoal({95, 95}));
  scene.Make(MoveGoal({95, 95}));
  history.Undone();
  ASSERT_EQ(history.RedoChange(), MoveGoal({90, 90}));
  // Reported while the goal's move could still be made again, this drops it. The removed box's
  // corners come from the yard passed here, as RemoveBox carries just an index.
  history.Made(RemoveBox(0), *scene.Yard());
  EXPECT_EQ(history.RedoChange(), std::nullopt);
  EXPECT_EQ(history.UndoChange(), AddBox({0, 0, 10, 10}));
}

}  // namespace
}  // namespace antpath

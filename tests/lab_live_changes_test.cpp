// A watched run changed while it is watched: a box dropped across its optimum or drawn on its
// frame, a change refused with the scene left as it was, undo and redo, a knob, every change
// recorded with its cycle and marked on the curve, the scene and the changes saved.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/change_schedule.h"
#include "files/scene_file.h"
#include "lab/curve.h"
#include "lab/edit_drag.h"
#include "lab/lab_window.h"
#include "lab/run_changes.h"
#include "lab/scene_widget.h"
#include "lab/watch_panel.h"
#include "seams.h"
#include "search/yard.h"
#include "study/run/figures.h"
#include "study/run/watched_run.h"

namespace antpath {
namespace {

namespace fs = std::filesystem;

/// The dense scene from (0, 0) to (100, 100), its study of 40 cycles; the rule's colony's run
/// of seed 7 watched for 5 cycles.
class LiveChanges : public ::testing::Test {
 protected:
  // The order matters: the panel's run is opened after the model is read and the cycle count has
  // reached the study. A failed assertion here ends the fixture's setup, and GoogleTest then skips
  // the test's body.
  void SetUp() override {
    window.OpenModel(ANTPATH_SOURCE "/docs/dense_model.txt");
    window.findChild<QSpinBox*>("cycles")->setValue(40);
    // QSpinBox does not emit editingFinished for a value set from code, so the test emits it, as
    // leaving the field would.
    emit window.findChild<QSpinBox*>("cycles")->editingFinished();
    ASSERT_EQ(window.Scene().refusal, "");
    watch = window.findChild<WatchPanel*>("watch");
    watch->Open(0, 0, 7);
    Cycles(5);
  }
  // An assertion in a helper returns from the helper, not from its caller: after a step that
  // fails, the test goes on with fewer cycles run.
  void Cycles(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(watch->StepOnce());
  }
  // Asks the panel anew at every call, so a test that opens another run reads that one. A run must
  // be open.
  const WatchedRun& Run() const { return *watch->Run(); }
  std::string Readout() const {
    return window.findChild<QLabel*>("watchReadout")->text().toStdString();
  }
  /// A box of 4 x 4 units round the middle of the middle edge of the run's optimum.
  ChangeBox AcrossTheOptimum() const {
    // The walk holds indices into the graph's nodes and needs two of them at least. Of 5 nodes the
    // edge taken is from the second to the third: 5 / 2 = 2, so indices 1 and 2.
    const std::vector<uint32_t>& walk = Run().OptimumWalk();
    const tNode& a = *Run().Graph().nodes[walk[walk.size() / 2 - 1]];
    const tNode& b = *Run().Graph().nodes[walk[walk.size() / 2]];
    const float x = (a.x + b.x) / 2, y = (a.y + b.y) / 2;
    // An edge from (40, 40) to (60, 50) has its middle at (50, 45) and gives the box (48, 43)-(52,
    // 47).
    return {x - 2, y - 2, x + 2, y + 2};
  }

  // The order of these members counts: the folder is there before the program is pointed at it,
  // and both before the window is built. They are destroyed in reverse, the window first.
  QTemporaryDir programFolder;
  ScopedProgramFolder program{programFolder.path().toStdString()};
  LabWindow window;
  // Found among the window's children in SetUp and owned by the window, not by the fixture.
  WatchPanel* watch = nullptr;
};

TEST_F(LiveChanges, ABoxAcrossTheOptimumLengthensItAtOnceAndIsMarked) {
  const double before = *Run().Optimum();
  const size_t boxes = Run().Graph().blocks.size();
  const ChangeBox box = AcrossTheOptimum();
  // The cycle 0 given here is a placeholder: the panel records the change with the cycle the run
  // has reached, as the schedule below shows.
  ASSERT_TRUE(watch->MakeChange(AddBoxChange(0, box)));
  EXPECT_EQ(Run().Graph().blocks.size(), boxes + 1);
  ASSERT_TRUE(Run().Optimum());
  EXPECT_GT(*Run().Optimum(), before) << "the optimum of the new scene, before any cycle";
  Cycles(3);
  ASSERT_TRUE(watch->MakeChange(SettingChange(0, ColonySetting::kAnts, 9)));
  // Five cycles from SetUp put the box at 5, three more put the setting at 8. The marks stand one
  // later, at 6 and 9.
  EXPECT_EQ(watch->Changes()->Schedule(),
            (ChangeSchedule{AddBoxChange(5, box), SettingChange(8, ColonySetting::kAnts, 9)}));
  EXPECT_EQ(watch->Changes()->Marks("."),
            (std::vector<CurveMark>{{6, "+ překážka"}, {9, "mravenců 9"}}))
      << "at the first cycle each change is in force";
}

TEST_F(LiveChanges, ARefusedChangeLeavesTheRunAsItWas) {
  // Start and goal are the graph's last two nodes, in that order.
  const tNode& start = *Run().Graph().nodes[Run().Graph().nodeCount - 2];
  // With the start at (0, 0) this is the box (0, 0)-(3, 3), the start on its very corner.
  const ChangeBox overStart{start.x, start.y, start.x + 3, start.y + 3};
  // A copy, so that the comparison below is with the walk before the change and not with the run's
  // own vector.
  const std::vector<uint32_t> optimumWalk = Run().OptimumWalk();
  const size_t boxes = Run().Graph().blocks.size();
  struct Case {
    const char* name;
    SceneChange change;
    const char* refusal;
  };
  const Case cases[] = {
      {"a box over the start", AddBoxChange(0, overStart),
       "Startovní nebo cílový bod nesmí být uvnitř přákážky, zkontrolujte zadané parametry."},
      {"the goal beyond the area", PointChange(0, ChangeKind::kMoveGoal, {101, 50}),
       "Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah"},
  };
  // The cases share one run, so a refused change that left a trace would also fail the cases after
  // it.
  for (const Case& c : cases) {
    EXPECT_FALSE(watch->MakeChange(c.change)) << c.name;
    EXPECT_EQ(Readout(), c.refusal) << c.name;
    EXPECT_EQ(Run().Graph().blocks.size(), boxes) << c.name;
    EXPECT_EQ(Run().OptimumWalk(), optimumWalk) << c.name;
    EXPECT_TRUE(watch->Changes()->Schedule().empty()) << c.name;
  }
}

// The upper bound is Δτ(Lbest) / (1 − ρ), which has no value at rho 1. At 0.9 the divisor is 0.1,
// and the change is accepted.
TEST_F(LiveChanges, RhoOneIsRefusedUnderMaxMinBounds) {
  window.findChild<QComboBox*>("presets")->setCurrentIndex(1);
  window.findChild<QPushButton*>("addPreset")->click();
  // Colony 0 is the one SetUp watches; the preset just added is colony 1.
  watch->Open(1, 0, 7);
  // Before its first cycle a run refuses changes with another message, which would hide the one
  // tested here.
  Cycles(1);
  EXPECT_FALSE(watch->MakeChange(SettingChange(0, ColonySetting::kRho, 1)));
  EXPECT_EQ(Readout(), "Meze max-min potřebují odpařování, rho pod 1");
  EXPECT_EQ(Run().VariantNow().persistence, 0.97f) << "the shortest preset's";
  EXPECT_TRUE(watch->MakeChange(SettingChange(0, ColonySetting::kRho, 0.9f)));
}

TEST_F(LiveChanges, NothingChangesBeforeTheFirstCycle) {
  // Opening the run again starts it from no cycles, leaving the five of SetUp behind.
  watch->Open(0, 0, 7);
  EXPECT_FALSE(watch->MakeChange(SettingChange(0, ColonySetting::kAlpha, 1)));
  EXPECT_EQ(Readout(), "Běh lze měnit až po jeho prvním cyklu.");
  EXPECT_EQ(Run().SettingsNow().alpha, 3.0f);
}

// The history is added to, not rewritten: the box comes at cycle 5, its removal two cycles later
// at 7, and its return at 8.
TEST_F(LiveChanges, UndoAndRedoAreChangesOfTheirOwnCycles) {
  const double before = *Run().Optimum();
  const ChangeBox box = AcrossTheOptimum();
  ASSERT_TRUE(watch->MakeChange(AddBoxChange(0, box)));
  const double blocked = *Run().Optimum();
  Cycles(2);
  watch->Undo();
  EXPECT_EQ(*Run().Optimum(), before) << "the box taken away again";
  Cycles(1);
  watch->Redo();
  EXPECT_EQ(*Run().Optimum(), blocked);
  // A new box goes to the end of the list, so the last index, read once redo has put the box back,
  // is also the one undo removed.
  const uint32_t added = static_cast<uint32_t>(Run().Graph().blocks.size()) - 1;
  EXPECT_EQ(
      watch->Changes()->Schedule(),
      (ChangeSchedule{AddBoxChange(5, box), RemoveBoxChange(7, added), AddBoxChange(8, box)}));
}

TEST_F(LiveChanges, CtrlZAndCtrlShiftZTakeBackAndMakeAgain) {
  window.show();
  window.activateWindow();
  // Key shortcuts go to the active window, so the keys have to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const size_t boxes = Run().Graph().blocks.size();
  ASSERT_TRUE(watch->MakeChange(AddBoxChange(0, AcrossTheOptimum())));
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Run().Graph().blocks.size(), boxes);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Run().Graph().blocks.size(), boxes + 1);
}

TEST_F(LiveChanges, AKnobSetsItsSettingFromTheNextCycleOn) {
  auto* alpha = window.findChild<QSlider*>("knobAlpha");
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->value(), 30) << "the alpha in force, 3, in tenths";
  // Setting the slider from code emits valueChanged as a drag would. 15 tenths are 1.5, and the
  // setting is in force with no cycle run in between.
  alpha->setValue(15);
  EXPECT_EQ(Run().SettingsNow().alpha, 1.5f);
  EXPECT_NE(Readout().find("alfa 1.5"), std::string::npos) << Readout();
  EXPECT_EQ(watch->Changes()->Schedule(),
            (ChangeSchedule{SettingChange(5, ColonySetting::kAlpha, 1.5f)}));
}

TEST_F(LiveChanges, ADragOnTheFrameAddsTheBoxItDraws) {
  window.resize(1280, 900);
  window.show();
  Cycles(1);
  auto* scene = window.findChild<SceneWidget*>("scene");
  const std::optional<AreaMapping> mapping = scene->Mapping();
  ASSERT_TRUE(mapping);
  // Empty ground of 4 x 4 units, whose box neither the start nor the goal is in.
  std::optional<QPoint> corner;
  // Corners from 10 to 89 keep the box within 10 to 93, away from the start at (0, 0) and the goal
  // at (100, 100).
  for (int x = 10; x < 90 && !corner; ++x)
    for (int y = 10; y < 90 && !corner; ++y)
      if (!BoxAt(Run().Graph(), QPointF(x, y)) && !BoxAt(Run().Graph(), QPointF(x + 4, y + 4)) &&
          !BoxAt(Run().Graph(), QPointF(x + 2, y + 2)))
        corner = QPoint(x, y);
  ASSERT_TRUE(corner);
  const auto mouse = [&](QEvent::Type type, double x, double y, Qt::MouseButtons buttons) {
    const QPointF at = mapping->ToPixel(x, y);
    QMouseEvent event(type, at, scene->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(scene, &event);
  };
  // The drag is off the grid on purpose, to show that corners snap to whole units: from corner
  // (10, 10) it runs from (10.2, 9.7) to (14.3, 13.8) and must give (10, 10)-(14, 14).
  mouse(QEvent::MouseButtonPress, corner->x() + 0.2, corner->y() - 0.3, Qt::LeftButton);
  mouse(QEvent::MouseMove, corner->x() + 4.3, corner->y() + 3.8, Qt::LeftButton);
  // A release event lists the buttons still held after it, here none.
  mouse(QEvent::MouseButtonRelease, corner->x() + 4.3, corner->y() + 3.8, Qt::NoButton);
  const tblock& added = *Run().Graph().blocks.back();
  EXPECT_EQ((ChangeBox{added.x1, added.y1, added.x2, added.y2}),
            (ChangeBox{static_cast<float>(corner->x()), static_cast<float>(corner->y()),
                       static_cast<float>(corner->x() + 4), static_cast<float>(corner->y() + 4)}));
  EXPECT_EQ(watch->Changes()->Schedule().size(), 1u);
  // The frame draws the box where the view's mapping puts it, whole and zoomed in on it.
  const QColor obstacle(170, 170, 170);
  for (const bool zoomed : {false, true}) {
    if (zoomed) {
      const QPointF middle = scene->Mapping()->ToPixel(corner->x() + 2, corner->y() + 2);
      // An angle of 240 is two notches of an ordinary wheel, 120 to a notch.
      QWheelEvent wheel(middle, scene->mapToGlobal(middle), {}, {0, 240}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(scene, &wheel);
      QApplication::processEvents();
      ASSERT_GT(scene->Zoom().Factor(), 1);
    }
    const QImage shown = scene->grab().toImage();
    // Read again in both passes, since zooming changes where scene units fall; the mapping from
    // before the drag fits the whole view.
    const AreaMapping now = *scene->Mapping();
    // Points a unit or more inside the edges, clear of the box's outline.
    for (const QPointF inside : {QPointF(1, 1), QPointF(3, 1), QPointF(1, 3), QPointF(3, 3)}) {
      const QPoint pixel =
          now.ToPixel(corner->x() + inside.x(), corner->y() + inside.y()).toPoint();
      EXPECT_EQ(shown.pixelColor(pixel), obstacle)
          << (zoomed ? "zoomed, " : "whole, ") << inside.x() << ", " << inside.y();
    }
  }
}

TEST_F(LiveChanges, TheRunsSceneAndChangesAreSavedAsFilesThatReadBack) {
  const ChangeBox box = AcrossTheOptimum();
  ASSERT_TRUE(watch->MakeChange(AddBoxChange(0, box)));
  ASSERT_TRUE(watch->MakeChange(SettingChange(0, ColonySetting::kQ0, 0.25f)));
  const fs::path folder = programFolder.path().toStdString();
  watch->SaveScene(folder / "scena.txt");
  watch->SaveChanges(folder / "zmeny.txt");
  const MapScene scene = ReadSceneFile(folder / "scena.txt");
  EXPECT_EQ(scene.boxes.size(), Run().Graph().blocks.size());
  EXPECT_EQ(scene.boxes.back(), (SceneBox{box.x1, box.y1, box.x2, box.y2}));
  EXPECT_EQ(scene.start, (ScenePoint{0, 0}));
  EXPECT_EQ(scene.goal, (ScenePoint{100, 100}));
  EXPECT_EQ(scene.robot, 1.0f);
  EXPECT_EQ(ReadChangeSchedule(folder / "zmeny.txt"), watch->Changes()->Schedule());
}

/// The fields of every line of a CSV written with CR LF.
std::vector<std::vector<std::string>> CsvFields(const fs::path& file) {
  // Binary mode keeps the CR, which a text stream on Windows would drop.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    std::vector<std::string> fields;
    // The added comma keeps an empty last field: getline reads "a," as one field but "a,," as two,
    // the second empty.
    std::istringstream cells(line + ",");
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    lines.push_back(fields);
  }
  return lines;
}

// Five cycles before the box and three after it: the optimum column holds the scene's own for
// the first five and the longer one of the changed scene after them, the length column the
// watched run's best.
TEST_F(LiveChanges, TheTraceSavedHoldsTheOptimumOfEveryCycle) {
  // Kept as text before the box is added, because the run's optimum changes with it.
  const std::string before = ShortestText(*Run().Optimum());
  ASSERT_TRUE(watch->MakeChange(AddBoxChange(0, AcrossTheOptimum())));
  const std::string after = ShortestText(*Run().Optimum());
  Cycles(3);
  const fs::path file = fs::path(programFolder.path().toStdString()) / "prubeh.csv";
  watch->SaveTrace(file);
  const std::vector<std::vector<std::string>> lines = CsvFields(file);
  // The header and 5 + 3 cycles.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"beh", "seminko", "kolonie", "strategie", "cyklus",
                                                "delka", "optimum"}));
  for (size_t cycle = 1; cycle <= 8; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    ASSERT_EQ(lines[cycle].size(), 7u);
    EXPECT_EQ(lines[cycle][4], std::to_string(cycle));
    // The list counts from 0, so cycle 1 is at index 0. A cycle with no walk found yet has no
    // value, and its field is empty.
    const std::optional<float> best = Run().Result().bestAfterCycle[cycle - 1];
    EXPECT_EQ(lines[cycle][5], best ? ShortestText(*best) : "");
    EXPECT_EQ(lines[cycle][6], cycle <= 5 ? before : after);
  }
}

}  // namespace
}  // namespace antpath

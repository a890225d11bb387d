// antpath-lab's window used with the keyboard and the mouse as a teacher uses it: every control of
// the study tab reaches the study F5 runs, the watching's keys work also from a field, a new
// model brings its own goal, the set-up shows its choices and labels whole, and the scene's axis
// numbers stay clear of the markers and of obstacles grown past the area.

#include "lab/lab_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <set>
#include <string>

#include "batch_files.h"
#include "lab/copied_command.h"
#include "lab/scene_widget.h"
#include "lab/study_panel.h"
#include "lab/study_so_far.h"
#include "lab/watch_panel.h"
#include "scoped_style.h"
#include "study/run/watched_run.h"

namespace antpath {
namespace {

namespace fs = std::filesystem;

/// A model of `sizeX` x `sizeY` in the folder; `blocks` are its obstacles' lines after Pocet.
fs::path WriteModel(const QTemporaryDir& folder, const char* name, int sizeX, int sizeY,
                    const std::string& blocks = "Pocet=0\r\n") {
  const fs::path file = folder.filePath(name).toStdString();
  std::ofstream(file, std::ios::binary)
      << "[Info]\r\nrozmer [x]=" << sizeX << "\r\nrozmer [y]=" << sizeY << "\r\n[Prekazky]\r\n"
      << blocks;
  return file;
}

/// The window shown and active, as the keyboard needs it: fields get the focus and lose it.
class ShownWindow {
 public:
  ShownWindow() {
    window.resize(1280, 800);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  template <typename Control>
  Control* Find(const char* name) {
    auto* control = window.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  /// Types `text` over what the field holds, as a teacher would, and leaves it by Tab unless
  /// `stay`.
  void TypeInto(const char* name, const QString& text, bool stay = false) {
    QWidget* field = Find<QWidget>(name);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    if (!stay) QTest::keyClick(field, Qt::Key_Tab);
  }

  void Click(const char* name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }

  LabWindow window;
};

StudyOptions TwoBlockOptions(const fs::path& model) {
  StudyOptions options;
  options.modelFile = model;
  options.startX = options.startY = "1";
  options.goalX = options.goalY = "19";
  return options;
}

struct StudyCase {
  const char* name;
  bool seedOn;  // the seed's box stays ticked; otherwise it is unticked
};

const StudyCase kStudyCases[] = {{"a seed typed", true}, {"a seed from the clock", false}};

TEST(LabWindowUse, EveryControlOfTheStudyTabReachesTheStudyF5Runs) {
  QTemporaryDir folder;
  std::ofstream(folder.filePath("model.txt").toStdString(), std::ios::binary) << kTwoBlockModel;
  const fs::path model = folder.filePath("model.txt").toStdString();
  for (const StudyCase& c : kStudyCases) {
    ShownWindow shown;
    shown.window.OpenModel(model);
    for (const char* field : {"startX", "startY"}) shown.TypeInto(field, "1");
    for (const char* field : {"goalX", "goalY"}) shown.TypeInto(field, "19");
    shown.Find<QTabWidget>("setup")->setCurrentIndex(2);
    shown.TypeInto("ants", "7");
    shown.TypeInto("alpha", "2.5");
    shown.TypeInto("beta", "1.5");
    shown.TypeInto("evaporation", "0.5");
    for (const char* box : {"strategy1", "strategy2", "strategy4"}) shown.Click(box);
    for (const char* box : {"goalHitsOn", "timeOn"}) shown.Click(box);
    shown.TypeInto("goalHits", "900");
    shown.TypeInto("timeMs", "60000");
    shown.TypeInto("runs", "3");
    shown.TypeInto("seed", "42");
    if (!c.seedOn) shown.Click("seedOn");
    shown.TypeInto("jobs", "2");
    shown.TypeInto("cycles", "12", true);  // F5 while the field is still being typed in
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);

    StudyPanel& study = shown.window.Study();
    QElapsedTimer waited;
    waited.start();
    while (study.Running() && waited.elapsed() < 60000) QApplication::processEvents();
    study.Refresh();
    ASSERT_NE(study.SoFar(), nullptr) << c.name;
    StudyOptions expected = TwoBlockOptions(model);
    expected.ants = "7";
    expected.alpha = "2.5";
    expected.beta = "1.5";
    expected.evaporation = "0.5";
    expected.strategies = {"2", "4"};
    expected.cycles = "12";
    expected.goalHits = "900";
    expected.timeMs = "60000";
    expected.runs = 3;
    expected.seed = c.seedOn ? std::optional<uint64_t>(42) : study.Started().seed;
    expected.jobs = 2;
    expected.colonies = {ParseColony("rule")};
    EXPECT_EQ(ShellCommand("antpath-batch", BatchArguments(study.Started(), ".")),
              ShellCommand("antpath-batch", BatchArguments(expected, ".")))
        << c.name;
    if (!c.seedOn) {
      EXPECT_NE(study.Started().seed, std::optional<uint64_t>(42)) << c.name;
    }
    ASSERT_EQ(study.SoFar()->FinishedCount(), 6u) << c.name;
    std::multiset<uint64_t> seeds;
    for (const RunResult& run : study.SoFar()->Results()) seeds.insert(run.seed.value_or(0));
    const uint64_t first = *expected.seed;
    EXPECT_EQ(seeds,
              (std::multiset<uint64_t>{first, first, first + 1, first + 1, first + 2, first + 2}))
        << c.name;
  }
}

TEST(LabWindowUse, SpaceAndCtrlRightTypedIntoAFieldPlayAndStepTheWatching) {
  QTemporaryDir folder;
  std::ofstream(folder.filePath("model.txt").toStdString(), std::ios::binary) << kTwoBlockModel;
  ShownWindow shown;
  shown.window.OpenModel(folder.filePath("model.txt").toStdString());
  for (const char* field : {"startX", "startY"}) shown.TypeInto(field, "1");
  for (const char* field : {"goalX", "goalY"}) shown.TypeInto(field, "19");
  auto* watch = shown.Find<WatchPanel>("watch");
  int cycle = 0;
  for (const char* name : {"alpha", "runs", "colonyName"}) {
    QWidget* field = shown.Find<QWidget>(name);
    shown.Find<QTabWidget>("setup")->setCurrentIndex(name == std::string("colonyName") ? 1 : 2);
    field->setFocus();
    const QString text = field->property("text").isValid() ? field->property("text").toString()
                                                           : field->property("value").toString();
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_NE(watch->Run(), nullptr) << name;
    EXPECT_EQ(watch->Run()->Cycle(), ++cycle) << name;
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_TRUE(watch->Playing()) << name;
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_FALSE(watch->Playing()) << name;
    cycle = watch->Run()->Cycle();
    const QString after = field->property("text").isValid() ? field->property("text").toString()
                                                            : field->property("value").toString();
    EXPECT_EQ(after.toStdString(), text.toStdString()) << name;
  }
}

TEST(LabWindowUse, CtrlRightInTheStepModeGoesOneAntStepOn) {
  QTemporaryDir folder;
  std::ofstream(folder.filePath("model.txt").toStdString(), std::ios::binary) << kTwoBlockModel;
  ShownWindow shown;
  shown.window.OpenModel(folder.filePath("model.txt").toStdString());
  for (const char* field : {"startX", "startY"}) shown.TypeInto(field, "1");
  for (const char* field : {"goalX", "goalY"}) shown.TypeInto(field, "19");
  shown.Find<QCheckBox>("watchStepMode")->setChecked(true);
  QWidget* field = shown.Find<QWidget>("alpha");
  field->setFocus();
  auto* watch = shown.Find<WatchPanel>("watch");
  for (const char* expected : {"cyklus 1, krok 1 z ", "cyklus 1, krok 2 z "}) {
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_NE(watch->Run(), nullptr);
    EXPECT_EQ(watch->Run()->Cycle(), 1);
    const std::string readout = shown.Find<QLabel>("watchReadout")->text().toStdString();
    EXPECT_NE(readout.find(expected), std::string::npos) << readout;
  }
}

TEST(LabWindowUse, ANewModelTakesItsFarCornerAsTheGoal) {
  QTemporaryDir folder;
  ShownWindow shown;
  shown.window.OpenModel(WriteModel(folder, "maze.txt", 100, 100));
  shown.TypeInto("goalX", "30");
  shown.TypeInto("goalY", "30");
  const fs::path corridor = WriteModel(folder, "corridor.txt", 1000, 60);
  shown.window.OpenModel(corridor);
  EXPECT_EQ(shown.Find<QLineEdit>("goalX")->text().toStdString(), "1000");
  EXPECT_EQ(shown.Find<QLineEdit>("goalY")->text().toStdString(), "60");
  EXPECT_EQ(shown.window.Scene().refusal, "");
  // The same model opened again keeps the goal typed on it.
  shown.TypeInto("goalX", "500");
  shown.window.OpenModel(corridor);
  EXPECT_EQ(shown.Find<QLineEdit>("goalX")->text().toStdString(), "500");
}

/// Pixels a combo box has for the text of its current choice.
int TextRoom(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  return box.style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
      .width();
}

// In the lab's own style, with the presets' colonies in the lists.
TEST(LabWindowUse, EveryChoiceAndLabelIsShownWhole) {
  const ScopedStyle lab("Fusion");
  ShownWindow shown;
  auto* presets = shown.Find<QComboBox>("presets");
  for (int i = 1; i < presets->count(); ++i) {
    presets->setCurrentIndex(i);
    shown.Click("addPreset");
  }
  auto* setup = shown.Find<QTabWidget>("setup");
  for (int tab = 0; tab < setup->count(); ++tab) {
    setup->setCurrentIndex(tab);
    QApplication::processEvents();
    for (const QComboBox* box : shown.window.findChildren<QComboBox*>()) {
      if (!box->isVisible()) continue;
      for (int i = 0; i < box->count(); ++i)
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), TextRoom(*box))
            << box->objectName().toStdString() << ": " << box->itemText(i).toStdString();
    }
    for (const QLabel* label : shown.window.findChildren<QLabel*>())
      if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty()) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << label->text().toStdString();
      }
  }
}

bool Dark(QRgb pixel) {
  return qGray(pixel) < 160;
}

/// The scene widget's picture of the window's scene now.
QImage SceneNow(LabWindow& window) {
  return window.findChild<SceneWidget*>("scene")->grab().toImage();
}

// The axes are those of the area alone; obstacles near the edge, grown by a robot of 3 past it,
// and the markers on its corners take none of their numbers' pixels.
TEST(LabWindowUse, TheAxisNumbersStayClearOfMarkersAndGrownObstacles) {
  QTemporaryDir folder;
  ShownWindow shown;
  const fs::path bare = WriteModel(folder, "bare.txt", 100, 100);
  shown.window.OpenModel(bare);
  for (const char* field : {"startX", "startY", "goalX", "goalY"}) shown.TypeInto(field, "");
  const QImage axes = SceneNow(shown.window);
  const QRectF area = shown.Find<SceneWidget>("scene")->Mapping()->AreaRect();
  shown.window.OpenModel(WriteModel(folder, "edges.txt", 100, 100,
                                    "Pocet=2\r\n[0]\r\nX_1:=0\r\nY_1:=35\r\nX_2:=10\r\nY_2:=65\r\n"
                                    "[1]\r\nX_1:=35\r\nY_1:=0\r\nX_2:=65\r\nY_2:=10\r\n"));
  shown.TypeInto("robot", "3");
  for (const char* field : {"startX", "startY"}) shown.TypeInto(field, "0");
  ASSERT_EQ(shown.window.Scene().refusal, "");
  const QImage scene = SceneNow(shown.window);
  ASSERT_EQ(scene.size(), axes.size());
  // The numbers lie left of and below the area, past the ticks of 4 pixels; the caption above.
  const QRectF ticks = area.adjusted(-5, -5, 5, 5);
  int numberPixels = 0, covered = 0;
  QPoint firstCovered;
  for (int y = static_cast<int>(area.top()) + 8; y < axes.height(); ++y)
    for (int x = 0; x < axes.width(); ++x) {
      if (ticks.contains(x, y) || !Dark(axes.pixel(x, y))) continue;
      ++numberPixels;
      if (scene.pixel(x, y) == axes.pixel(x, y) || covered++ > 0) continue;
      firstCovered = QPoint(x, y);
    }
  EXPECT_GT(numberPixels, 100);
  EXPECT_EQ(covered, 0) << "first at " << firstCovered.x() << ", " << firstCovered.y();
}

}  // namespace
}  // namespace antpath

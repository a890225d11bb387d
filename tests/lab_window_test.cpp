// antpath-lab's window: clicks on the scene set start and goal in model units whatever the
// area's proportions, and the scene is checked as antpath-batch checks it.

#include "lab/lab_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "lab/scene_widget.h"

namespace antpath {
namespace {

// Writes a model with one obstacle that starts at the low edge and reaches half the height, which
// leaves a way around it. For 100 x 100 it spans x from 50 to 52 and y from 1 to 50.
std::filesystem::path WriteModel(const QTemporaryDir& folder, int sizeX, int sizeY) {
  // The size is part of the name, so models of different sizes can share a folder.
  const std::filesystem::path file =
      folder.filePath(QString("model_%1x%2.txt").arg(sizeX).arg(sizeY)).toStdString();
  std::ofstream(file, std::ios::binary)
      << "[Info]\r\nrozmer [x]=" << sizeX << "\r\nrozmer [y]=" << sizeY
      << "\r\n[Prekazky]\r\nPocet=1\r\n[0]\r\nX_1:=" << sizeX / 2
      << "\r\nY_1:=1\r\nX_2:=" << sizeX / 2 + 2 << "\r\nY_2:=" << sizeY / 2 << "\r\n";
  return file;
}

// Sends a press without a release. sendEvent delivers it directly, so the widget has handled the
// click when this returns.
void Click(QWidget* widget, QPointF at, Qt::MouseButton button) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// The field is found by its object name and must exist, as the result is used unchecked.
std::string Text(const LabWindow& window, const char* field) {
  return window.findChild<QLineEdit*>(field)->text().toStdString();
}

struct Case {
  const char* name;
  int sizeX, sizeY;
  QPoint start, goal;  // model points clicked at
};

// The sides differ widely in proportion, and several points lie one unit from an edge, where a
// wrong scale or offset would show first.
const Case kCases[] = {
    {"square", 100, 100, {3, 97}, {88, 12}},
    {"long and narrow", 1000, 60, {17, 59}, {991, 1}},
    {"tall and narrow", 40, 900, {1, 450}, {39, 899}},
};

TEST(LabWindow, ClicksOnTheSceneSetStartAndGoalInModelUnits) {
  QTemporaryDir folder;
  for (const Case& c : kCases) {
    // A new window for each case, so no start or goal is left over from the case before.
    LabWindow window;
    window.resize(1200, 800);
    // Shown before the mapping is read, so that the scene has its laid-out size by then.
    window.show();
    window.OpenModel(WriteModel(folder, c.sizeX, c.sizeY));
    auto* scene = window.findChild<SceneWidget*>("scene");
    ASSERT_NE(scene, nullptr);
    // Empty when there is no area to map, so it is checked before use. The one mapping serves both
    // clicks.
    const std::optional<AreaMapping> mapping = scene->Mapping();
    ASSERT_TRUE(mapping) << c.name;
    // The area fills the view: neither side is squeezed into a strip.
    EXPECT_GT(mapping->AreaRect().width(), scene->width() * 0.8) << c.name;
    // With one scale for both axes, the 1000 x 60 area would be almost 17 times as wide as high
    // and fail here. Each axis therefore needs a scale of its own.
    EXPECT_GT(mapping->AreaRect().height(), scene->height() * 0.8) << c.name;
    // The model point is turned into a pixel and the window must turn it back into the same whole
    // units. The left button sets the start, the right one the goal.
    Click(scene, mapping->ToPixel(c.start.x(), c.start.y()), Qt::LeftButton);
    Click(scene, mapping->ToPixel(c.goal.x(), c.goal.y()), Qt::RightButton);
    EXPECT_EQ(Text(window, "startX"), std::to_string(c.start.x())) << c.name;
    EXPECT_EQ(Text(window, "startY"), std::to_string(c.start.y())) << c.name;
    EXPECT_EQ(Text(window, "goalX"), std::to_string(c.goal.x())) << c.name;
    EXPECT_EQ(Text(window, "goalY"), std::to_string(c.goal.y())) << c.name;
    EXPECT_EQ(window.Scene().refusal, "") << c.name;
    // An optimum shows that the scene was checked again after the clicks and that a way joins the
    // two points.
    EXPECT_TRUE(window.Scene().optimum) << c.name;
  }
}

TEST(LabWindow, AStartTheBatchRefusesIsShownAndLeavesNoGraph) {
  QTemporaryDir folder;
  LabWindow window;
  window.OpenModel(WriteModel(folder, 100, 100));
  auto* startX = window.findChild<QLineEdit*>("startX");
  // One more than the model's width of 100, the smallest whole number out of range.
  startX->setText("101");
  // setText does not emit this signal, so the test emits it in place of a user leaving the field.
  startX->editingFinished();
  EXPECT_EQ(window.Scene().refusal,
            "Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah");
  EXPECT_EQ(window.Scene().graph, nullptr);
  EXPECT_EQ(window.findChild<QLabel*>("sceneMessage")->text().toStdString(),
            window.Scene().refusal);
}

// A model antpath-batch refuses: its message in red, no model on the scene, nothing to run; the
// window still draws, also for a size of 0 that the window's own loading would draw.
TEST(LabWindow, AModelTheBatchRefusesIsShownInRedAndNothingRuns) {
  QTemporaryDir folder;
  const std::filesystem::path file = folder.filePath("model.txt").toStdString();
  // The common beginning of the message for a bad width; the cases append the refused value in
  // quotes.
  const std::string sizeRule = "Soubor modelu " + file.string() +
                               ", sekce [Info], klíč 'rozmer [x]': hodnota musí být celé číslo od "
                               "1 do 65535, ne ";
  struct Case {
    const char* name;
    std::string text, refusal;
  };
  // 65536 is one above the greatest allowed size and would become 0 in 16 bits. The message must
  // quote the number as written, which shows that it is checked before any narrowing.
  const Case cases[] = {
      {"empty file", "", "Ze souboru modelu nelze přečíst žádnou hodnotu: " + file.string()},
      {"size of 0", "[Info]\r\nrozmer [x]=0\r\nrozmer [y]=100\r\n", sizeRule + "'0'"},
      {"size that would wrap to 0", "[Info]\r\nrozmer [x]=65536\r\n", sizeRule + "'65536'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening the file for writing empties it, so each case replaces the text of the one before.
    std::ofstream(file, std::ios::binary) << c.text;
    LabWindow window;
    window.resize(1200, 800);
    window.show();
    window.OpenModel(file);
    EXPECT_EQ(window.Scene().refusal, c.refusal);
    EXPECT_EQ(window.Scene().model, nullptr);
    EXPECT_EQ(window.Scene().graph, nullptr);
    const auto* message = window.findChild<QLabel*>("sceneMessage");
    EXPECT_EQ(message->text().toStdString(), c.refusal);
    EXPECT_EQ(message->styleSheet(), "color: #b00020;");
    // grab makes the widget paint itself, which exercises drawing with no model loaded.
    EXPECT_FALSE(window.findChild<SceneWidget*>("scene")->grab().isNull());
  }
}

// The two sides differ, so a goal with its coordinates swapped would be noticed. The optimum also
// requires that the start the window holds by itself is valid in the new model.
TEST(LabWindow, AnOpenedModelGetsItsFarCornerAsTheGoal) {
  QTemporaryDir folder;
  LabWindow window;
  window.OpenModel(WriteModel(folder, 1000, 60));
  EXPECT_EQ(Text(window, "goalX"), "1000");
  EXPECT_EQ(Text(window, "goalY"), "60");
  EXPECT_TRUE(window.Scene().optimum);
}

// As ./run.sh lab hands on a model file that does not exist.
TEST(LabWindow, AMissingModelFileIsShownAsSuch) {
  QTemporaryDir folder;
  LabWindow window;
  // The folder exists but the file is not written, so the message must be about a missing file and
  // not about one without readable values.
  const std::filesystem::path missing = folder.filePath("missing.txt").toStdString();
  window.OpenModel(missing);
  EXPECT_EQ(window.findChild<QLabel*>("sceneMessage")->text().toStdString(),
            "Soubor modelu neexistuje: " + missing.string());
}

}  // namespace
}  // namespace antpath

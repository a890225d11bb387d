// antpath-lab's window on a projector's screen of 1024 x 768: with the frame a window manager
// gives it, the window fits, every control of every tab lies within it (a panel that scrolls
// needs no more than its height), and it keeps its size while texts grow and a run plays.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <string>
#include <vector>

#include "batch_files.h"
#include "lab/lab_window.h"
#include "lab/watch_panel.h"
#include "scoped_style.h"
#include "study/run/watched_run.h"

namespace antpath {
namespace {

namespace fs = std::filesystem;

/// The screen less what openbox's frame takes: borders and the title bar.
const QSize kRoom(1024 - 2 * 4, 768 - 30 - 2 * 4);

/// A model whose file name is longer than the set-up panel is wide.
fs::path LongNamedModel(const QTemporaryDir& folder) {
  const fs::path file =
      folder.filePath(QString("model_of_a_room_%1.txt").arg(QString(90, 'x'))).toStdString();
  std::ofstream(file, std::ios::binary) << kTwoBlockModel;
  return file;
}

bool IsControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
         qobject_cast<const QProgressBar*>(widget) ||
         (qobject_cast<const QLabel*>(widget) &&
          !static_cast<const QLabel*>(widget)->text().isEmpty());
}

/// What of `widget` the window shows on the screen, in the window's coordinates: its rectangle
/// cut by every widget it lies in and by the room on the screen. A panel that scrolls cuts it only
/// at its sides, since it can be scrolled to.
QRect ShownPart(const QWidget* widget, const QWidget* window) {
  QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (const QWidget* outer = widget->parentWidget(); outer != nullptr;
       outer = outer->parentWidget()) {
    QRect room(outer->mapTo(window, QPoint(0, 0)), outer->size());
    if (qobject_cast<const QScrollArea*>(outer->parentWidget()) != nullptr) {
      room.setTop(shown.top());
      room.setBottom(shown.bottom());
    }
    shown &= room;
    if (outer == window) break;
  }
  return shown & QRect(QPoint(0, 0), kRoom);
}

/// Every control shown whose rectangle the window does not show whole, by name or text.
std::vector<std::string> CutControls(const QWidget& window) {
  std::vector<std::string> cut;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || !IsControl(widget)) continue;
    if (ShownPart(widget, &window) == QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()))
      continue;
    const auto* label = qobject_cast<const QLabel*>(widget);
    cut.push_back(widget->objectName().isEmpty() && label ? label->text().toStdString()
                                                          : widget->objectName().toStdString());
  }
  return cut;
}

class LabWindowFit : public testing::Test {
 protected:
  void SetUp() override {
    window.OpenModel(LongNamedModel(folder));
    window.resize(kRoom);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QTemporaryDir folder;
  const ScopedStyle lab{"Fusion"};
  LabWindow window;
};

TEST_F(LabWindowFit, EveryControlOfEveryTabLiesWithinTheWindow) {
  EXPECT_LE(window.minimumSizeHint().width(), kRoom.width());
  EXPECT_LE(window.minimumSizeHint().height(), kRoom.height());
  auto* setup = window.findChild<QTabWidget*>("setup");
  auto* views = window.findChild<QTabWidget*>("views");
  for (int view = 0; view < views->count(); ++view)
    for (int tab = 0; tab < setup->count(); ++tab) {
      views->setCurrentIndex(view);
      setup->setCurrentIndex(tab);
      QApplication::processEvents();
      const std::string shown =
          setup->tabText(tab).toStdString() + " beside " + views->tabText(view).toStdString();
      EXPECT_EQ(window.width(), kRoom.width()) << shown;
      EXPECT_EQ(window.height(), kRoom.height()) << shown;
      EXPECT_EQ(CutControls(window), std::vector<std::string>()) << shown;
    }
}

/// The places of the watching's buttons.
std::vector<QRect> ButtonPlaces(const QWidget& window) {
  std::vector<QRect> places;
  for (const char* name : {"watchPlay", "watchStep", "watchClose", "watchSpeed", "watchAnimation"})
    places.push_back(window.findChild<QWidget*>(name)->geometry());
  return places;
}

// The readout of a replay that cannot be replayed is the longest the watching writes.
TEST_F(LabWindowFit, TheWindowKeepsItsSizeAndTheButtonsTheirPlacesWhileARunPlays) {
  auto* watch = window.findChild<WatchPanel*>("watch");
  const std::vector<QRect> places = ButtonPlaces(window);
  watch->SetSpeed(0);
  watch->Play();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(watch->Playing());
  EXPECT_EQ(ButtonPlaces(window), places) << "playing";
  watch->Pause();
  watch->SetSpeed(7);
  const RecordedRun noSuchRun{.cycles = 2, .antSteps = UINT64_MAX, .found = true, .bestLength = 1};
  watch->Open(0, 0, 5, noSuchRun);
  while (watch->StepOnce()) {
  }
  ASSERT_FALSE(watch->Run()->Reproduced());
  QApplication::processEvents();
  EXPECT_EQ(ButtonPlaces(window), places) << "a replay that found otherwise";
  EXPECT_EQ(window.width(), kRoom.width());
  EXPECT_EQ(window.height(), kRoom.height());
  EXPECT_EQ(CutControls(window), std::vector<std::string>());
}

}  // namespace
}  // namespace antpath

// Watching a run in the lab: a cycle at a time or played, the readout and the curve follow the
// run, and a run that is over stops and can be opened again from cycle 0. Its animation is
// written in the background, with its progress shown, and a cancel leaves no file.

#include "lab/watch_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <fstream>
#include <set>
#include <sstream>

#include "batch_files.h"
#include "batch_study.h"
#include "lab/animation_export.h"
#include "lab/curve_plot.h"
#include "lab/scene_check.h"
#include "lab/scene_widget.h"
#include "lab_gif_shape.h"
#include "lab_two_block_study.h"
#include "platform/locale.h"
#include "study/pictures/watch_frame.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"
#include "study/study.h"

namespace antpath {
namespace {

// Steps, plays and exports single runs of a small study in a WatchPanel and checks the run, the
// buttons and the readout after each action. The fixture writes the model, checks the scene,
// prepares the study from it and hands that to the panel, in this order, as each step needs the
// one before. A test then opens a run by colony position, strategy position and seed before it
// acts on it.
constexpr int kCycles = 30;

class WatchPanelTest : public TwoBlockStudyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PrepareStudy(kCycles));
    panel.SetStudy(prepared, {ParseColony("rule"), ParseColony("shortest")}, options.strategies,
                   kCycles);
  }

  std::string Readout() const {
    return panel.findChild<QLabel*>("watchReadout")->text().toStdString();
  }

  /// Writes the chosen run's animation and waits for its end: whether it was written whole.
  bool Exported(const std::filesystem::path& file, uint16_t every) {
    QSignalSpy ended(&panel, &WatchPanel::animationEnded);
    if (!panel.ExportAnimation(file, every)) return false;
    return ended.wait(60000) && ended.front().front().toBool();
  }

  SceneWidget view;
  CurvePlot curve;
  // Declared last and so destroyed first, while the view, the curve and the prepared study it was
  // given still exist.
  WatchPanel panel{&view, &curve};
};

TEST_F(WatchPanelTest, EachStepShowsTheNextCycle) {
  // The second colony, shortest, on the second strategy, with seed 5.
  panel.Open(1, 1, 5);
  for (int cycle = 1; cycle <= 3; ++cycle) {
    ASSERT_TRUE(panel.StepOnce());
    EXPECT_EQ(panel.Run()->Cycle(), cycle);
  }
  EXPECT_EQ(panel.Run()->Result().colony, "shortest");
  EXPECT_EQ(panel.Run()->Result().seed, 5u);
}

TEST_F(WatchPanelTest, TheStepModeGoesOnOneAntStepAtATimeThenShowsTheCyclesEnd) {
  view.resize(900, 700);
  panel.Open(0, 0, 1);
  panel.findChild<QCheckBox*>("watchStepMode")->setChecked(true);
  auto* step = panel.findChild<QPushButton*>("watchStep");
  step->click();
  ASSERT_EQ(panel.Run()->Cycle(), 1);
  const size_t count = panel.Run()->Steps()->Steps().size();
  ASSERT_GT(count, 1u);
  const std::string of = " z " + std::to_string(count) + ": mravenec ";
  EXPECT_NE(Readout().find("cyklus 1, krok 1" + of), std::string::npos) << Readout();
  const QImage first = view.grab().toImage();
  step->click();
  EXPECT_NE(Readout().find("krok 2" + of), std::string::npos) << Readout();
  EXPECT_NE(view.grab().toImage(), first) << "the second step is drawn as the first";
  for (size_t i = 2; i < count; ++i) step->click();
  EXPECT_NE(Readout().find("krok " + std::to_string(count) + of), std::string::npos) << Readout();
  EXPECT_EQ(panel.Run()->Cycle(), 1);
  step->click();
  EXPECT_EQ(Readout().find("krok"), std::string::npos) << "not the cycle's end: " << Readout();
  EXPECT_EQ(panel.Run()->Cycle(), 1);
  step->click();
  EXPECT_EQ(panel.Run()->Cycle(), 2);
  EXPECT_NE(Readout().find("cyklus 2, krok 1 z "), std::string::npos) << Readout();
}

TEST_F(WatchPanelTest, PlayingAtFullSpeedRunsToTheEndAndStops) {
  panel.Open(0, 0, 1);
  panel.SetSpeed(0);
  panel.Play();
  QElapsedTimer waited;
  // The limit of 20 seconds turns a run that never ends into a failed check.
  waited.start();
  while (panel.Playing() && waited.elapsed() < 20000) QApplication::processEvents();
  ASSERT_FALSE(panel.Playing());
  EXPECT_TRUE(panel.Run()->Over());
  EXPECT_EQ(panel.Run()->Cycle(), kCycles);
  EXPECT_FALSE(panel.findChild<QPushButton*>("watchPlay")->isEnabled());
  // A run that is over refuses a further step instead of going past its last cycle.
  EXPECT_FALSE(panel.StepOnce());
  EXPECT_NE(Readout().find("běh skončil po 30 cyklech"), std::string::npos) << Readout();

  // The same colony, strategy and seed again: opening replaces the finished run with one at cycle
  // 0.
  panel.Open(0, 0, 1);
  EXPECT_EQ(panel.Run()->Cycle(), 0);
  EXPECT_TRUE(panel.findChild<QPushButton*>("watchPlay")->isEnabled());
}

// The frames' readout holds the colony's time, so the two files differ in its pixels.
TEST_F(WatchPanelTest, TheAnimationIsTheOneAntpathBatchDrawsOfTheSameRun) {
  panel.Open(0, 1, 5);
  const std::filesystem::path root = folder.path().toStdString();
  ASSERT_TRUE(Exported(root / "lab.gif", 3));
  StudyOptions batch = options;
  batch.strategies = {"3"};
  batch.runs = 1;
  batch.seed = 5;
  batch.colonies = {ParseColony("rule")};
  batch.out = root / "records";
  batch.animation = root / "batch.gif";
  batch.animationEvery = 3;
  ASSERT_TRUE(RunAsTheBatch(batch));
  const GifShape lab = ShapeOf(root / "lab.gif");
  EXPECT_EQ(lab.frames, kCycles / 3);  // after every third cycle, the last among them
  EXPECT_GT(lab.width, 0);
  EXPECT_EQ(lab, ShapeOf(root / "batch.gif"));
}

// Playing opened the chosen run at its first tick, and opening a run pauses.
TEST_F(WatchPanelTest, PlayWithNoRunOpenPlaysTheChosenRunOn) {
  panel.SetSpeed(0);
  panel.findChild<QPushButton*>("watchPlay")->click();
  const auto playedOn = [this] { return panel.Run() != nullptr && panel.Run()->Cycle() >= 3; };
  QElapsedTimer waited;
  waited.start();
  while (panel.Playing() && !playedOn() && waited.elapsed() < 20000) QApplication::processEvents();
  EXPECT_TRUE(playedOn());
  EXPECT_TRUE(panel.Playing());
}

TEST_F(WatchPanelTest, ThePlayButtonShowsAnIconAndLettersItsFontHas) {
  auto* play = panel.findChild<QPushButton*>("watchPlay");
  for (const bool playing : {false, true}) {
    playing ? panel.Play() : panel.Pause();
    EXPECT_FALSE(play->icon().isNull()) << playing;
    for (const char32_t letter : play->text().toUcs4())
      EXPECT_TRUE(QFontMetrics(play->font()).inFontUcs4(letter))
          << play->text().toStdString() << ": U+" << std::hex << static_cast<uint32_t>(letter);
  }
  panel.Pause();
}

TEST_F(WatchPanelTest, ANewStudyEndsTheWatchedRun) {
  panel.Open(0, 0, 1);
  ASSERT_TRUE(panel.StepOnce());
  // Without a study the panel has to drop its run, which was made from the old one, and leave
  // nothing to step.
  panel.SetStudy(nullptr, {}, {}, 0);
  EXPECT_EQ(panel.Run(), nullptr);
  EXPECT_FALSE(panel.StepOnce());
  EXPECT_FALSE(panel.findChild<QPushButton*>("watchStep")->isEnabled());
}

// The study's median run, opened from its table, is replayed to where the study recorded its end,
// here after 4 of the 30 cycles, and so is its animation; a record the seed does not give again
// is said to be one that cannot be replayed. Another seed chosen then is no replay.
TEST_F(WatchPanelTest, AStudysRunIsReplayedToWhereItsRecordEnds) {
  const RecordedRun noSuchRun{.cycles = 4, .antSteps = UINT64_MAX, .found = true, .bestLength = 1};
  panel.Open(1, 0, 5, noSuchRun);
  while (panel.StepOnce()) {
  }
  EXPECT_EQ(panel.Run()->Cycle(), 4);
  EXPECT_NE(Readout().find("běh nelze přehrát"), std::string::npos) << Readout();
  const std::filesystem::path root = folder.path().toStdString();
  ASSERT_TRUE(Exported(root / "replayed.gif", 1));
  EXPECT_EQ(ShapeOf(root / "replayed.gif").frames, 4);
  panel.findChild<QSpinBox*>("watchSeed")->setValue(6);
  ASSERT_TRUE(Exported(root / "free.gif", 1));
  EXPECT_EQ(ShapeOf(root / "free.gif").frames, kCycles);
}

// While the animation is written the window's timers fire and its progress bar counts the frames.
TEST_F(WatchPanelTest, TheAnimationIsWrittenWhileTheWindowGoesOn) {
  const std::filesystem::path file = folder.filePath("run.gif").toStdString();
  const auto* progress = panel.findChild<QProgressBar*>("watchAnimationProgress");
  int ticksWhileWriting = 0, framesSeen = 0;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!panel.Exporting()) return;
    ++ticksWhileWriting;
    framesSeen = std::max(framesSeen, progress->value());
  });
  probe.start(0);
  ASSERT_TRUE(Exported(file, 1));
  EXPECT_GT(ticksWhileWriting, 0);
  EXPECT_GT(framesSeen, 0);
  EXPECT_EQ(progress->maximum(), kCycles);
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(ShapeOf(file).frames, kCycles);
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct CancelCase {
  const char* name;
  bool earlierFile;  // a file of that name stands there before
};

const CancelCase kCancelCases[] = {{"a new name", false}, {"an earlier file", true}};

// The cancel comes before the first frame is encoded: the animation stops after that frame.
TEST_F(WatchPanelTest, ACancelledAnimationLeavesNoFileAndTheEarlierOneAsItWas) {
  for (const CancelCase& c : kCancelCases) {
    QTemporaryDir into;
    const std::filesystem::path file = into.filePath("run.gif").toStdString();
    if (c.earlierFile) std::ofstream(file, std::ios::binary) << "earlier";
    QSignalSpy ended(&panel, &WatchPanel::animationEnded);
    ASSERT_TRUE(panel.ExportAnimation(file, 1)) << c.name;
    panel.CancelAnimation();
    ASSERT_TRUE(ended.wait(60000)) << c.name;
    EXPECT_FALSE(ended.front().front().toBool()) << c.name;
    EXPECT_EQ(QDir(into.path()).entryList(QDir::Files | QDir::Hidden).size(), c.earlierFile ? 1 : 0)
        << c.name;
    if (c.earlierFile) {
      EXPECT_EQ(Contents(file), "earlier") << c.name;
    }
    EXPECT_NE(Readout().find("zrušena"), std::string::npos) << c.name << ": " << Readout();
  }
}

// The estimate is the frame after cycle 1 encoded alone, times the frames.
TEST_F(WatchPanelTest, TheEstimatedSizeIsWithinTwiceTheAnimationsSize) {
  panel.Open(1, 0, 5);
  const std::optional<AnimationEstimate> estimate = panel.EstimateAnimation(3);
  ASSERT_TRUE(estimate);
  EXPECT_EQ(estimate->frames, 10u);  // cycles 3, 6, ..., 27 and the last, 30
  const std::filesystem::path file = folder.filePath("estimated.gif").toStdString();
  ASSERT_TRUE(Exported(file, 3));
  const double bytes = static_cast<double>(std::filesystem::file_size(file));
  EXPECT_GT(bytes, estimate->Bytes() / 2.0);
  EXPECT_LT(bytes, estimate->Bytes() * 2.0);
}

/// Whether every pixel of `image` above the band is one of the watch frames' colours.
bool OnlyFrameColours(const QImage& image) {
  const std::vector<QRgb> colours = FrameColours();
  const std::set<QRgb> palette(colours.begin(), colours.end());
  for (int y = 0; y < image.height() - kFrameBand; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!palette.contains(image.pixel(x, y) | 0xff000000u)) return false;
  return true;
}

// The frame was drawn at the view's size and shown enlarged, its lines blurred to colours of
// none of its own.
TEST_F(WatchPanelTest, AZoomedFrameIsDrawnAtTheZoomedScale) {
  view.resize(900, 600);
  panel.Open(1, 0, 5);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(panel.StepOnce());
  ASSERT_TRUE(OnlyFrameColours(view.grab().toImage()));
  const QPoint middle(450, 300);
  QWheelEvent wheel(middle, view.mapToGlobal(middle), {}, {0, 4 * 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  ASSERT_GT(view.Zoom().Factor(), 2);
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(OnlyFrameColours(shown));
  WatchFrames direct(*panel.Run(), {900, 600}, UserLocale().decimalSeparator,
                     view.ZoomOfFrame({900, 600}));
  EXPECT_EQ(shown, direct.Draw().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace antpath

// A study in the lab's background: it gives antpath-batch's files for the same study, shows its
// progress, and a cancel keeps every finished run and runs no further one.

#include "lab/study_panel.h"
#include "lab_csv.h"
#include "lab_gif_shape.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sstream>

#include "batch_files.h"
#include "batch_study.h"
#include "lab/scene_check.h"
#include "lab/study_so_far.h"
#include "study/run/study_run.h"
#include "study/statistics/statistics.h"
#include "study/study.h"

namespace antpath {
namespace {

namespace fs = std::filesystem;

/// The records of its runs go beside the model.
StudyOptions TwoBlockStudy(const fs::path& model) {
  // Coordinates, cycles and strategies are text in these options, while runs, seed and jobs are
  // numbers. A test that changes one of them after this call must do so before handing the options
  // to LabStudy, which checks the scene at once.
  StudyOptions options;
  options.modelFile = model;
  options.out = model.parent_path() / "lab_records";
  options.startX = options.startY = "1";
  options.goalX = options.goalY = "19";
  options.strategies = {"1", "3"};
  options.cycles = "15";
  // Two colonies on two strategies with three runs each make 2 * 2 * 3 = 12 runs, the count the
  // tests below expect to finish.
  options.runs = 3;
  // The seed is fixed so that the lab's study and the batch's give the same runs and their files
  // can be compared.
  options.seed = 11;
  options.jobs = 4;
  // The order matters: "rule" is colony 0 and "shortest" colony 1, and the tests find table rows
  // and groups of results by these positions.
  options.colonies = {ParseColony("rule"), ParseColony("shortest")};
  return options;
}

/// The study of `options` in the panel, as the window gives it.
struct LabStudy {
  // The scene is checked while the members are initialised, and the panel gets it in the body,
  // once both members exist.
  explicit LabStudy(const StudyOptions& options)
      : scene(std::make_shared<SceneCheck>(CheckScene(options))) {
    panel.SetStudy(scene, options);
  }

  // Start returns while the study still runs, so the loop processes events until the panel stops
  // or 60 seconds pass. A timeout is not reported here: callers that need a complete study check
  // the finished count themselves.
  void RunToTheEnd() {
    panel.Start();
    QElapsedTimer waited;
    waited.start();
    while (panel.Running() && waited.elapsed() < 60000) QApplication::processEvents();
    // Brings the panel up to the last finished runs, which may have ended after its latest
    // refresh.
    panel.Refresh();
  }

  // Declared before the panel, so it is built first and destroyed last.
  std::shared_ptr<SceneCheck> scene;
  StudyPanel panel;
};

struct Case {
  const char* name;
  Visibility visibility;
};

const Case kCases[] = {{"rectangle", Visibility::kRectangle}, {"exact", Visibility::kExact}};

// Both studies start from the same options and differ in where they write, so a difference between
// the files comes from the way the lab runs or exports the study.
TEST(StudyPanel, ExportsTheFilesAntpathBatchWritesForTheSameStudy) {
  for (const Case& c : kCases) {
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    // Binary mode keeps the model's line ends exactly as they stand in the constant.
    std::ofstream(root / "model.txt", std::ios::binary) << kTwoBlockModel;
    StudyOptions options = TwoBlockStudy(root / "model.txt");
    options.visibility = c.visibility;

    LabStudy lab(options);
    lab.RunToTheEnd();
    // Stops here if the wait ran out, with the panel's own message in the output, before an
    // incomplete study is exported and compared.
    ASSERT_EQ(lab.panel.SoFar()->FinishedCount(), 12u)
        << c.name << ": " << lab.panel.findChild<QLabel*>("studyMessage")->text().toStdString();
    fs::create_directory(root / "lab");
    using Output = StudyPanel::Output;
    for (const auto& [output, name] :
         {std::pair(Output::kCsv, "study.csv"), std::pair(Output::kTrace, "trace.csv"),
          std::pair(Output::kPlot, "plot.png"), std::pair(Output::kMap, "map.png")})
      ASSERT_TRUE(lab.panel.Export(output, root / "lab" / name)) << c.name << " " << name;

    // The copy carries the case's visibility along, and its records get a folder apart from the
    // lab's "lab_records".
    StudyOptions batch = options;
    fs::create_directory(root / "batch");
    batch.out = root / "records";
    batch.csv = root / "batch" / "study.csv";
    batch.trace = root / "batch" / "trace.csv";
    batch.plot = root / "batch" / "plot.png";
    batch.pheromoneMap = root / "batch" / "map.png";
    ASSERT_TRUE(RunAsTheBatch(batch)) << c.name;

    // The table holds measured times, which differ between two executions, so they are taken out
    // of both texts. The other three files must agree byte for byte.
    EXPECT_EQ(WithoutTimes(FileText(root / "lab" / "study.csv")),
              WithoutTimes(FileText(root / "batch" / "study.csv")))
        << c.name;
    for (const char* name : {"trace.csv", "plot.png", "map.png"})
      EXPECT_EQ(FileText(root / "lab" / name), FileText(root / "batch" / name))
          << c.name << " " << name;
  }
}

// It was written on the window's thread, which stood still until the last frame.
TEST(StudyPanel, TheMedianRunsAnimationIsWrittenInTheBackgroundAsAntpathBatchDrawsIt) {
  QTemporaryDir folder;
  const fs::path root = folder.path().toStdString();
  std::ofstream(root / "model.txt", std::ios::binary) << kTwoBlockModel;
  const StudyOptions options = TwoBlockStudy(root / "model.txt");
  LabStudy lab(options);
  lab.RunToTheEnd();
  ASSERT_EQ(lab.panel.SoFar()->FinishedCount(), 12u);

  // The spy is connected before the export starts, so the signal of its end cannot be missed.
  QSignalSpy ended(&lab.panel, &StudyPanel::animationEnded);
  // True here means that the export has begun. Whether the file was written whole comes later, as
  // the signal's argument.
  ASSERT_TRUE(lab.panel.Export(StudyPanel::Output::kAnimation, root / "lab.gif"));
  auto* progress = lab.panel.findChild<QProgressBar*>("studyAnimationProgress");
  ASSERT_NE(progress, nullptr);
  // These checks stand before the wait below, which runs the event loop: they see the panel while
  // the export is still under way.
  EXPECT_TRUE(lab.panel.ExportingAnimation());
  EXPECT_TRUE(progress->isVisibleTo(&lab.panel));
  EXPECT_EQ(progress->maximum(), 15);  // a frame after every cycle of the median run
  // The export button is disabled while an animation is being written and must come back once it
  // has ended, as checked after the wait.
  EXPECT_FALSE(lab.panel.findChild<QPushButton*>("export4")->isEnabled());
  ASSERT_TRUE(ended.wait(60000));
  EXPECT_TRUE(ended.front().front().toBool());
  EXPECT_FALSE(progress->isVisibleTo(&lab.panel));
  EXPECT_TRUE(lab.panel.findChild<QPushButton*>("export4")->isEnabled());

  StudyOptions batch = options;
  batch.out = root / "records";
  batch.animation = root / "batch.gif";
  ASSERT_TRUE(RunAsTheBatch(batch));
  // The frames' readout holds the colony's time, so the two files differ in its pixels.
  const GifShape shape = ShapeOf(root / "lab.gif");
  EXPECT_EQ(shape.frames, 15);
  EXPECT_EQ(shape, ShapeOf(root / "batch.gif"));
}

TEST(StudyPanel, ShowsTheRunsDoneAndTheBatchsTable) {
  QTemporaryDir folder;
  const fs::path model = fs::path(folder.path().toStdString()) / "model.txt";
  std::ofstream(model, std::ios::binary) << kTwoBlockModel;
  LabStudy lab(TwoBlockStudy(model));
  lab.RunToTheEnd();
  auto* progress = lab.panel.findChild<QProgressBar*>("studyProgress");
  EXPECT_EQ(progress->value(), 12);
  EXPECT_EQ(progress->maximum(), 12);
  auto* table = lab.panel.findChild<QTableWidget*>("studyTable");
  // Rows go by colony, then by strategy, so row 3 is colony 1 on strategy index 1: 1 * 2 + 1 = 3.
  ASSERT_EQ(table->rowCount(), 4);  // two colonies on two strategies
  EXPECT_EQ(table->horizontalHeaderItem(0)->text().toStdString(), "Kolonie");
  EXPECT_EQ(table->item(3, 0)->text().toStdString(), "shortest");
  EXPECT_EQ(table->item(3, 1)->text().toStdString(), "3");
  EXPECT_EQ(table->item(3, 2)->text().toStdString(), "3");
}

TEST(StudyPanel, ARowOpensItsColonysMedianRunBySeed) {
  QTemporaryDir folder;
  const fs::path model = fs::path(folder.path().toStdString()) / "model.txt";
  std::ofstream(model, std::ios::binary) << kTwoBlockModel;
  LabStudy lab(TwoBlockStudy(model));
  lab.RunToTheEnd();
  std::optional<size_t> colony;
  // No valid index, as the study has two strategies: if the signal does not come, the expectations
  // below fail.
  size_t strategy = 9;
  uint64_t seed = 0;
  // The signal carries positions in the study's lists, not the strategy's number: strategy 3 is
  // expected as index 1.
  QObject::connect(&lab.panel, &StudyPanel::watchRequested,
                   [&](std::optional<size_t> c, size_t s, uint64_t r) {
                     colony = c;
                     strategy = s;
                     seed = r;
                   });
  // Row 3: the second colony, shortest, on the second strategy, 3: runs 10 to 12 of the study.
  lab.panel.findChild<QTableWidget*>("studyTable")->cellDoubleClicked(3, 0);
  // Results stand in the study's order, although four jobs may finish them in another. The group
  // starts after colony 0's 2 * 3 runs and colony 1's first 3, at index 9.
  const std::span<const RunResult> group =
      std::span<const RunResult>(lab.panel.SoFar()->Results()).subspan(9, 3);
  EXPECT_EQ(colony, 1u);
  EXPECT_EQ(strategy, 1u);
  EXPECT_EQ(seed, MedianRun(group).seed);
  // Confirms that the slice is the group meant, so that the median seed above was compared with
  // the right runs.
  EXPECT_EQ(group.front().colony, "shortest");
  EXPECT_EQ(group.front().strategy, 3);
}

TEST(StudyPanel, ACancelKeepsTheFinishedRunsAndRunsNoMore) {
  QTemporaryDir folder;
  const fs::path model = fs::path(folder.path().toStdString()) / "model.txt";
  std::ofstream(model, std::ios::binary) << kTwoBlockModel;
  StudyOptions options = TwoBlockStudy(model);
  // 2 * 2 * 100000 = 400000 runs of 300 cycles, far more than can end before the cancel.
  options.runs = 100000;
  options.cycles = "300";
  options.records = false;  // the records of so many runs could outgrow the disk and be refused
  LabStudy lab(options);
  lab.panel.Start();
  // The loop calls Refresh itself instead of processing events, and leaves after the first
  // finished run, so the cancel comes early in the study.
  QElapsedTimer waited;
  waited.start();
  while (lab.panel.SoFar()->FinishedCount() == 0 && waited.elapsed() < 60000) lab.panel.Refresh();
  lab.panel.Cancel();
  // The panel must have stopped by the time Cancel returns, as no events are processed in between.
  EXPECT_FALSE(lab.panel.Running());
  const size_t kept = lab.panel.SoFar()->FinishedCount();
  EXPECT_GE(kept, 1u);
  // Fewer than the total shows that the cancel cut the study short and did not come after its end.
  EXPECT_LT(kept, lab.panel.SoFar()->Total());
  // A further refresh must not bring in runs that ended after the cancel.
  lab.panel.Refresh();
  EXPECT_EQ(lab.panel.SoFar()->FinishedCount(), kept);
  EXPECT_EQ(lab.panel.findChild<QProgressBar*>("studyProgress")->value(), static_cast<int>(kept));
  EXPECT_EQ(lab.panel.findChild<QLabel*>("studyMessage")->text().toStdString(),
            "Studie zrušena: dokončené běhy zůstaly.");
  // Nothing is left to wait for.
  EXPECT_EQ(lab.panel.findChild<QLabel*>("studyProgressText")->text().toStdString(),
            "Běhy: " + std::to_string(kept) + "/" + std::to_string(lab.panel.SoFar()->Total()) +
                ", zrušeno");
  // A run interrupted by the cancel must not be among the results: what was kept went through its
  // full 300 cycles.
  for (const RunResult& run : lab.panel.SoFar()->Results()) EXPECT_EQ(run.cycles, 300) << run.run;
}

}  // namespace
}  // namespace antpath

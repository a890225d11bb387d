#include "study/run/recorded_run.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "decoded_gif.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "seams.h"
#include "search/variant_colony.h"
#include "search/yard.h"
#include "study/run/colony_option.h"
#include "study/study.h"
#include "study/run/study_run.h"
#include "study/pictures/watch_frame.h"
#include "study/run/watched_run.h"
#include "wide_scene.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The calling thread's clock while it lives: the clock before it, but from its `stallAt`-th
/// reading on 20 s later, as when the machine stops the process for a while in the middle of a
/// run. The 15 000 ms cap ends the run at that reading; a replay made later walks on.
class StallingClock {
 public:
  explicit StallingClock(uint64_t stallAt)
      : stallAt(stallAt), installed([this, before = CurrentClock()] {
          return (before() + (++readings >= this->stallAt ? kStallMs : 0)) % kMillisecondsPerDay;
        }) {}

 private:
  static constexpr uint32_t kStallMs = 20'000;
  uint64_t stallAt;
  uint64_t readings = 0;
  ScopedClock installed;
};

const QColor kBestWalk(0, 150, 60);

/// How many pixels of the map have the best walk's green.
int BestWalkPixels(const QImage& map) {
  int green = 0;
  for (int y = 0; y < map.height(); ++y)
    for (int x = 0; x < map.width(); ++x) green += map.pixelColor(x, y) == kBestWalk;
  return green;
}

/// How many pixels of a frame's area, above its readout and its legend with the walks' keys, have
/// the best walk's green.
int AreaBestWalkPixels(const QImage& frame) {
  return BestWalkPixels(frame.copy(0, 0, frame.width(), frame.height() - kFrameBand));
}

int AreaBestWalkPixels(const DecodedGif& gif, int frame) {
  int green = 0;
  for (int y = 0; y < gif.Size().height() - kFrameBand; ++y)
    for (int x = 0; x < gif.Size().width(); ++x) green += gif.Pixel(frame, x, y) == kBestWalk;
  return green;
}

/// Runs of strategy 1 on the wide model, 30 cycles of 6 ants, recorded in a folder of their own.
class RecordedRunTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  fs::path Folder() const { return folder.path().toStdString(); }

  /// The run of `seed` walked by `colony` (none: the system's own) under a clock that stalls at
  /// its `stallAt`-th reading.
  RunResult StalledRun(const StudyColony* colony, uint64_t seed, uint64_t stallAt) {
    const StallingClock stalling(stallAt);
    RunBuffers buffers;
    return study.Run(0, {.seed = seed, .colony = colony}, buffers);
  }

  QTemporaryDir folder;
  const ScopedLocale point{{".", ",", "d.M.yyyy"}};
  const ScopedProgramFolder programFolder{Folder()};
  std::unique_ptr<tYard> model = WideModel();
  PreparedStudy study{*model, {WideInputs()}, Visibility::kRectangle, BackdropDrawing::kOnRequest};
  const StudyColony rule = ParseColony("rule"), shortest = ParseColony("shortest");
};

struct StallCase {
  const char* name;
  uint64_t stallAt;  ///< the clock's reading at which the cap ends the run
};

const StallCase kStalls[] = {
    {"before the first step", 2},
    {"in the first cycle's walking", 9},
    {"after cycles with arrivals", 700},
};

// A run that the clock ended is replayed, for the map, the animation and the lab's watching, up
// to where it ended, not on to its cycle limit: the same cycles, ant steps and best walk.
TEST_F(RecordedRunTest, AReplayEndsWhereTheClockEndedTheRun) {
  for (const StudyColony* colony : {static_cast<const StudyColony*>(nullptr), &rule, &shortest})
    for (const StallCase& c : kStalls) {
      SCOPED_TRACE(std::string(colony == nullptr ? "the system's colony" : colony->name) + ", " +
                   c.name);
      const RunResult recorded = StalledRun(colony, 5, c.stallAt);
      ASSERT_LT(recorded.cycles, 30) << "the clock ended the run";
      const RunTrails trails = study.Replay(0, {.seed = 5, .colony = colony}, RecordOf(recorded));
      EXPECT_TRUE(trails.reproduced);
      EXPECT_EQ(trails.cycles, recorded.cycles);
      EXPECT_EQ(trails.found, recorded.found);
      EXPECT_EQ(trails.bestWalk.size(), static_cast<size_t>(recorded.steps + 1));
      if (recorded.found) {
        EXPECT_EQ(trails.bestLength, recorded.bestLength);
      }
      WatchedRun watched(study, 0, colony, 5, RecordOf(recorded));
      while (watched.Step()) {
      }
      EXPECT_TRUE(watched.Reproduced());
      EXPECT_EQ(watched.Cycle(), recorded.cycles);
      EXPECT_EQ(watched.Found(), recorded.found);
      EXPECT_EQ(watched.BestWalk(), trails.bestWalk);
    }
}

// Replayed so, a run leaves the pheromone the run left, edge by edge, for either colony loop.
TEST_F(RecordedRunTest, AReplayLeavesThePheromoneTheRunLeft) {
  const ColonySettings& settings = study.Settings(0);
  const auto walk = [&](const StudyColony* colony, const ColonySettings& walked,
                        const Clock& clock) {
    tYard yard(0, 0);
    study.Prepared().CopyForRun(yard);
    const RandomSource random = SeededSource(3);
    ColonyRun run = colony == nullptr ? RunColony(yard, study.Prepared(), walked, random, clock)
                                      : RunVariantColony(yard, study.Prepared(), walked,
                                                         colony->variant, random, clock);
    std::vector<uint32_t> bestWalk;
    for (const tNode* node : run.outcome.bestPath) bestWalk.push_back(node->index);
    return std::pair{std::move(run), bestWalk};
  };
  for (const StudyColony* colony : {static_cast<const StudyColony*>(nullptr), &shortest}) {
    SCOPED_TRACE(colony == nullptr ? "the system's colony" : colony->name);
    std::optional<std::pair<ColonyRun, std::vector<uint32_t>>> stalled;
    {
      const StallingClock stalling(500);
      stalled.emplace(walk(colony, settings, MillisecondOfDay));
    }
    const ColonyOutcome& outcome = stalled->first.outcome;
    ASSERT_LT(outcome.cycle, 30);
    const RecordedRun recorded{outcome.cycle, outcome.antSteps, outcome.found, outcome.bestLength};
    const auto [replay, bestWalk] = walk(colony, ReplaySettings(settings, recorded), StoppedClock);
    EXPECT_TRUE(Reproduces(replay.outcome, recorded));
    EXPECT_EQ(bestWalk, stalled->second);
    EXPECT_EQ(replay.pheromone, stalled->first.pheromone);
  }
}

struct MismatchCase {
  const char* name;
  void (*change)(RecordedRun&);
};

const MismatchCase kMismatches[] = {
    {"found where the run found nothing",
     [](RecordedRun& r) {
       r.found = true;
       r.bestLength = 40;
     }},
    {"a best length the seed never walks", [](RecordedRun& r) { r.bestLength += 1; }},
};

// A record the seed does not give again (another binary's, a colony edited since) is no run to
// draw: the replay says it could not be replayed, and the frame draws no best walk and says so.
TEST_F(RecordedRunTest, AReplayThatFindsOtherwiseSaysSoAndDrawsNoWalk) {
  const RunResult run = StalledRun(&rule, 5, 700);
  ASSERT_TRUE(run.found);
  for (const MismatchCase& c : kMismatches) {
    SCOPED_TRACE(c.name);
    RecordedRun recorded = RecordOf(run);
    c.change(recorded);
    EXPECT_FALSE(study.Replay(0, {.seed = 5, .colony = &rule}, recorded).reproduced);
    WatchedRun watched(study, 0, &rule, 5, recorded);
    WatchFrames frames(watched, {900, 500}, ".");
    while (watched.Step()) EXPECT_EQ(watched.Reproduced(), !watched.Over());
    EXPECT_FALSE(watched.Reproduced());
    EXPECT_NE(frames.Readout().find("běh nelze přehrát"), std::string::npos) << frames.Readout();
    EXPECT_EQ(AreaBestWalkPixels(frames.Draw()), 0);
  }
}

/// The study of the wide model's runs 1 to 3 of seed 1 on, each ended by the clock before its
/// first step, exported with its map and animation as the lab exports it.
class ExportedStallRuns : public RecordedRunTest {
 protected:
  StudyOptions Options() const {
    StudyOptions options = WideStudy();
    options.modelFile = Folder() / "model.txt";
    options.strategies = {"1"};
    options.runs = 3;
    options.seed = 1;
    options.colonies = {rule};
    options.csv = Folder() / "study.csv";
    options.pheromoneMap = Folder() / "map.png";
    options.animation = Folder() / "median.gif";
    return options;
  }
  StudyRuns Stalled() {
    StudyRuns runs;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      runs.results.push_back(StalledRun(&rule, seed, 2));
      runs.results.back().run = static_cast<uint32_t>(seed);
      runs.finished.push_back(true);
    }
    return runs;
  }
  void Export(const StudyRuns& runs) {
    std::ofstream(Folder() / "model.txt", std::ios::binary) << kWideModelFile;
    ExportStudy(Options(), *model, {WideInputs()}, study, runs);
  }
};

// The study in small: every run stopped by the cap in cycle 1 without an arrival. Its
// map and its animation show the median run as it was, one cycle without a best walk, not a
// replay that walked on and found one.
TEST_F(ExportedStallRuns, TheMapAndTheAnimationShowTheRunAsItEnded) {
  const StudyRuns runs = Stalled();
  for (const RunResult& run : runs.results) ASSERT_EQ(run.cycles, 1);
  Export(runs);
  EXPECT_EQ(BestWalkPixels(QImage(QString::fromStdString(Options().pheromoneMap->string()))), 0);
  const DecodedGif gif(ReadFileBytes(*Options().animation));
  ASSERT_EQ(gif.Frames(), 1) << "a frame after the one cycle";
  EXPECT_EQ(AreaBestWalkPixels(gif, 0), 0);
}

// The map of a run that could not be replayed says so in its second caption line and draws
// neither its pheromone nor a walk.
TEST_F(ExportedStallRuns, TheMapOfARunThatCannotBeReplayedSaysSo) {
  StudyRuns runs = Stalled();
  for (RunResult& run : runs.results) {
    run.found = true;
    run.bestLength = 40;
    run.steps = 3;
  }
  Export(runs);
  const QImage map(QString::fromStdString(Options().pheromoneMap->string()));
  EXPECT_EQ(BestWalkPixels(map), 0);
  // The wide area takes 760 x 254 pixels from 20 below the top, the caption 14 below it.
  constexpr int kCaptionTop = 20 + 254 + 14, kCaptionLine = 18;
  Canvas alone(map.width(), map.height());
  alone.SetBrushClear();
  alone.SetFontHeight(13);
  alone.SetFontColor(QColor(0, 0, 0));
  alone.TextOut(20, kCaptionTop + kCaptionLine,
                "Běh nelze přehrát: jeho opakování ze semínka nenašlo, co studie zaznamenala");
  const QRect line(0, kCaptionTop + kCaptionLine, map.width(), kCaptionLine);
  EXPECT_TRUE(map.copy(line).convertToFormat(QImage::Format_RGB32) ==
              alone.Picture().copy(line).convertToFormat(QImage::Format_RGB32))
      << "the line reads otherwise";
}

}  // namespace

}  // namespace antpath

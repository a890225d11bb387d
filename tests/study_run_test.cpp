/*
 * Runs seeded searches over a small model written to a temporary folder, and checks what a
 * PreparedStudy returns, draws and records. RunOnce prepares a study for one run alone, while
 * SeededWalk and the comparison at the end drive a tAntarium directly, to show that observing,
 * tracing or preparing leaves the walk unchanged. The fixture sets the locale and points the
 * program folder at the temporary one, so records land in its Reseni subfolder. Whatever draws
 * random numbers or writes records has to run while the matching scoped object is alive.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/model_store.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "render/scene.h"
#include "seams.h"
#include "search/antarium.h"
#include "study/run/colony_option.h"
#include "study/run/study_run.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// 30 x 30 with three obstacles between start (1, 1) and goal (29, 29): many routes.
constexpr const char* kModel =
    "[Info]\r\nrozmer [x]=30\r\nrozmer [y]=30\r\n[Prekazky]\r\nPocet=3\r\n"
    "[0]\r\nX_1:=5\r\nY_1:=3\r\nX_2:=9\r\nY_2:=15\r\n"
    "[1]\r\nX_1:=12\r\nY_1:=12\r\nX_2:=20\r\nY_2:=16\r\n"
    "[2]\r\nX_1:=18\r\nY_1:=20\r\nX_2:=24\r\nY_2:=27\r\n";

// The cycle count is the one stopping criterion switched on; the other limits carry a text but are
// off, so a run asked for "60" goes through 60 cycles. Start and goal match the corners that the
// model leaves free of obstacles.
SearchInputs Inputs(const char* strategy, const char* cycles) {
  return SearchInputs{.antCount = InputField("8"),
                      .alpha = InputField("1"),
                      .beta = InputField("2"),
                      .strategy = InputField(strategy),
                      .evaporation = InputField("1"),
                      .robotSize = InputField("1"),
                      .cycles = InputField(cycles),
                      .goalHits = InputField("1"),
                      .timeMs = InputField("1"),
                      .pathLength = InputField("1"),
                      .cyclesOn = true,
                      .goalHitsOn = false,
                      .timeOn = false,
                      .pathLengthOn = false,
                      .startX = InputField("1"),
                      .startY = InputField("1"),
                      .goalX = InputField("29"),
                      .goalY = InputField("29")};
}

/// One run of a study of these inputs alone, on buffers of its own.
RunResult RunOnce(const fs::path& model, const SearchInputs& inputs, uint32_t run,
                  std::optional<uint64_t> seed, bool keepTrace) {
  // Declared before the study prepared from it, so it is destroyed after it.
  const std::unique_ptr<tYard> yard = LoadModelFile(model);
  const PreparedStudy study(*yard, {inputs});
  RunBuffers buffers;
  // The 0 picks the inputs by their place in the study's list, which holds just one entry here.
  return study.Run(0, {.run = run, .seed = seed, .keepTrace = keepTrace}, buffers);
}

// Member order matters: programFolder is initialised through Folder(), which reads folder, so
// folder has to be declared first. Destruction runs the other way, so the redirection ends before
// the temporary directory is removed.
class StudyRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test loads it. Binary mode keeps the \r\n line ends as they are written in kModel.
    std::ofstream(Model(), std::ios::binary) << kModel;
  }
  fs::path Folder() const { return folder.path().toStdString(); }
  fs::path Model() const { return Folder() / "model.txt"; }

  QTemporaryDir folder;

 private:
  const ScopedLocale point{{".", ",", "d.M.yyyy"}};
  const ScopedProgramFolder programFolder{Folder()};
};

// The graph of tangent edges comes with the exact rule on models larger than a model file.
TEST(ColonyFor, TakesTheTangentGraphForModelsBeyondAModelFileUnderTheExactRule) {
  struct Case {
    const char* name;
    uint32_t obstacles;
    Visibility visibility;
    GraphEdges expected;
  };
  // The limit is pinned from both sides: kModelMaxBlocks obstacles still take all edges and one
  // more switches to tangent edges, but only under the exact rule. The third case shows that size
  // alone does not switch.
  const Case cases[] = {
      {"a model file's most, exact", kModelMaxBlocks, Visibility::kExact, GraphEdges::kAll},
      {"one more, exact", kModelMaxBlocks + 1, Visibility::kExact, GraphEdges::kTangent},
      {"one more, rectangle", kModelMaxBlocks + 1, Visibility::kRectangle, GraphEdges::kAll},
  };
  for (const Case& c : cases) {
    tYard model(1000, 10);
    // Unit squares in a row with gaps of 2 between them: the first spans x from 1 to 2, the next
    // from 4 to 5. They never touch or overlap, so the count is the only thing that varies.
    for (uint32_t i = 0; i < c.obstacles; ++i) model.AddBlock(3.0f * i + 1, 4, 3.0f * i + 2, 5);
    EXPECT_EQ(ColonyFor(model, Inputs("1", "5"), c.visibility).yard->graphEdges, c.expected)
        << c.name;
  }
}

TEST_F(StudyRun, TraceFollowsTheBestWalkCycleByCycle) {
  for (const char* strategy : {"1", "2", "3", "4", "5"}) {
    SCOPED_TRACE(strategy);
    const RunResult result = RunOnce(Model(), Inputs(strategy, "60"), 4, 99, true);
    EXPECT_EQ(result.run, 4u);
    EXPECT_EQ(result.seed, 99u);
    // The strategy goes in as a digit and comes back as a number: '3' - '0' is 3.
    EXPECT_EQ(result.strategy, strategy[0] - '0');
    EXPECT_EQ(result.ants, 8);
    EXPECT_EQ(result.cycles, 60);
    ASSERT_EQ(result.bestAfterCycle.size(), 60u);
    ASSERT_TRUE(result.found);
    // Both are dereferenced next, so a missing one has to end the test here rather than merely be
    // reported.
    ASSERT_TRUE(result.firstArrivalCycle && result.bestCycle);
    const size_t first = *result.firstArrivalCycle, best = *result.bestCycle;
    EXPECT_LE(first, best);
    // Cycles count from 1 and the trace from 0, so cycle c is entry c - 1. With a first arrival in
    // cycle 3 and the best in cycle 7, entries for cycles 1 and 2 are empty, those from 3 on never
    // rise, and those from 7 to 60 equal bestLength.
    for (size_t cycle = 1; cycle <= 60; ++cycle) {
      const std::optional<float> length = result.bestAfterCycle[cycle - 1];
      EXPECT_EQ(length.has_value(), cycle >= first) << cycle;
      // Strictly later than the first arrival, so that the entry of the cycle before holds a
      // length too.
      if (cycle > first) {
        EXPECT_LE(*length, *result.bestAfterCycle[cycle - 2]) << cycle;
      }
      if (cycle >= best) {
        EXPECT_EQ(*length, result.bestLength) << cycle;
      }
    }
    // The cycle before the best one must still be longer, or bestCycle would be named too late.
    // When best equals first that earlier entry has no length, and for best = 1 the index best - 2
    // would wrap around.
    if (best > first) {
      EXPECT_GT(*result.bestAfterCycle[best - 2], result.bestLength);
    }
  }
}

// Lengths are compared exactly, since an equal seed has to repeat the same arithmetic. The trace
// is left out on purpose: it is the one thing in which a traced and a plain run should differ.
bool SameRun(const RunResult& a, const RunResult& b) {
  return a.found == b.found && a.bestLength == b.bestLength && a.steps == b.steps &&
         a.cycles == b.cycles && a.firstArrivalCycle == b.firstArrivalCycle &&
         a.bestCycle == b.bestCycle;
}

TEST_F(StudyRun, SameSeedSameRunWithOrWithoutTrace) {
  const RunResult traced = RunOnce(Model(), Inputs("2", "40"), 1, 5, true);
  const RunResult plain = RunOnce(Model(), Inputs("2", "40"), 1, 5, false);
  EXPECT_TRUE(SameRun(traced, plain));
  EXPECT_TRUE(plain.bestAfterCycle.empty());
  // Guards against a comparison that holds for any two runs. It rests on seeds 5 and 6 differing
  // in at least one compared figure, so other seeds or a simpler model could make it fail by
  // coincidence.
  EXPECT_FALSE(SameRun(traced, RunOnce(Model(), Inputs("2", "40"), 1, 6, true)));
}

TEST_F(StudyRun, EveryRunWritesItsRecord) {
  // A new study is prepared for each run, so the summary has to be continued across studies
  // instead of started afresh.
  for (int run = 1; run <= 3; ++run) RunOnce(Model(), Inputs("1", "5"), run, std::nullopt, false);
  std::ifstream summary(Folder() / "Reseni" / "res.txt", std::ios::binary);
  size_t lines = 0;
  for (std::string line; std::getline(summary, line);) ++lines;
  EXPECT_EQ(lines, 4u);  // the header and a line per run
}

/// A whole run on the model with a seeded source, watched or not.
struct Walk {
  uint16_t cycle;
  uint8_t found;
  float bestLength;
  // Indices instead of node pointers: the two walks belong to different colonies, whose nodes lie
  // at different addresses and are gone once SeededWalk returns.
  std::vector<uint32_t> bestPath;
  std::vector<uint16_t> observed;
};

Walk SeededWalk(const fs::path& model, bool watched) {
  // Installed anew in each call, so both walks start from the same point of the same random
  // sequence.
  const ScopedRandomSource seeded(SeededSource(17));
  // Declared before the colony, which keeps a pointer to it, so the canvas is destroyed last.
  Canvas image(680, 649);
  tAntarium colony;
  colony.LoadModelFile(model);
  TransferSearchInputs(Inputs("3", "50"), colony);
  colony.image = &image;
  Walk walk{};
  // The lambda holds walk by reference, which is valid because Run() is called in this same
  // function and the colony dies with it.
  if (watched)
    colony.cycleObserver = [&walk](const ColonyOutcome& soFar) {
      walk.observed.push_back(soFar.cycle);
    };
  colony.Run();
  walk.cycle = colony.cycle;
  walk.found = colony.found;
  walk.bestLength = colony.bestLength;
  for (const tNode* node : colony.bestPath) walk.bestPath.push_back(node->index);
  return walk;
}

TEST_F(StudyRun, TheObserverSeesEveryCycleAndChangesNothing) {
  const Walk watched = SeededWalk(Model(), true), unwatched = SeededWalk(Model(), false);
  // 50 matches the cycle count SeededWalk asks for; the expected sequence is 1 to 50, without gaps
  // or repeats.
  std::vector<uint16_t> everyCycle(50);
  for (uint16_t i = 0; i < 50; ++i) everyCycle[i] = i + 1;
  EXPECT_EQ(watched.observed, everyCycle);
  EXPECT_EQ(watched.cycle, unwatched.cycle);
  EXPECT_EQ(watched.found, unwatched.found);
  EXPECT_EQ(watched.bestLength, unwatched.bestLength);
  EXPECT_EQ(watched.bestPath, unwatched.bestPath);
}

// The map of a run shows the pheromone just before the colony's last restart while the run ended
// fewer cycles after it than the colony waits before a restart, and the pheromone at the end from
// then on. A seed walks its first cycles alike whatever the cycles of the run, so runs of 1, 2, ...
// cycles meet the restarts of a long one in turn.
TEST_F(StudyRun, AReplayShowsThePheromoneBeforeARestartForFewerCyclesThanTheColonyWaits) {
  constexpr uint16_t kRestart = 4;
  const StudyColony colony{"restarting", {.restartAfter = kRestart}};
  const std::unique_ptr<tYard> yard = LoadModelFile(Model());
  std::optional<uint16_t> lastRestart;
  bool endShownAtTheBoundary = false;
  for (uint16_t cycles = 1; cycles <= 30; ++cycles) {
    SCOPED_TRACE(cycles);
    const PreparedStudy study(*yard, {Inputs("1", std::to_string(cycles).c_str())});
    // Bounded by its cycles alone.
    const RunTrails trails =
        study.Replay(0, {.seed = 7, .colony = &colony}, {.cycles = cycles, .antSteps = UINT64_MAX});
    ASSERT_EQ(trails.cycles, cycles);
    // With a restart at cycle 9, runs of 9 to 12 cycles may show the pheromone before it, being 0
    // to 3 cycles past it; the run of 13 is 4 past it and shows the end.
    if (trails.beforeRestartCycle) {
      const uint16_t restart = *trails.beforeRestartCycle;
      EXPECT_LT(cycles - restart, kRestart);
      // Longer runs can only meet the same restart or a later one; value_or(1) asks of the first
      // just that it be a cycle number.
      EXPECT_GE(restart, lastRestart.value_or(1));
      lastRestart = restart;
    } else if (lastRestart) {
      EXPECT_GE(cycles - *lastRestart, kRestart) << "the restart of cycle " << *lastRestart;
      endShownAtTheBoundary = endShownAtTheBoundary || cycles - *lastRestart == kRestart;
    }
  }
  // Without this the test would also pass if no restart ever came, or if the distance of exactly
  // kRestart cycles were never met.
  EXPECT_TRUE(endShownAtTheBoundary);
}

// ---------------------------------------------------------------------------------------------
// A study reads the model once, builds the graph once and paints each run's picture over a
// backdrop drawn once, on buffers a worker keeps. Its records are those of the system's own Run,
// byte for byte but for the times.

/// The record of one run in `folder`/Reseni: snapshot, report and summary line, the times taken
/// out (the report's "Ulozeno" and "Cas" lines, the summary line's last number).
struct Record {
  std::string snapshot, report, summary;
  bool operator==(const Record&) const = default;
};

// timedLines ends with a null pointer, which stops the inner loop. A line is dropped if it starts
// with one of the prefixes; the others keep their order and bytes.
std::string WithoutTimes(const std::string& text, const char* const* timedLines) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    bool timed = false;
    for (const char* const* prefix = timedLines; *prefix != nullptr; ++prefix)
      timed = timed || line.starts_with(*prefix);
    if (!timed) kept += line + "\n";
  }
  return kept;
}

// Expects the folder of a single run: a second snapshot or report would overwrite the first. The
// order in which the directory is listed does not matter, since each kind of file fills its own
// field.
Record RecordIn(const fs::path& folder) {
  Record record;
  for (const auto& entry : fs::directory_iterator(folder / "Reseni")) {
    const std::string bytes = ReadFileBytes(entry.path());
    if (entry.path().filename() == "res.txt") {
      // Skips the header, then cuts at the last space: from "head\n1 141.4 52\n" remains "1
      // 141.4", without the time.
      const std::string line = bytes.substr(bytes.find('\n') + 1);
      record.summary = line.substr(0, line.rfind(' '));
    } else if (entry.path().extension() == ".jpg") {
      record.snapshot = bytes;
    } else {
      const char* const timed[] = {"Ulozeno:", "Cas:", nullptr};
      record.report = WithoutTimes(bytes, timed);
    }
  }
  return record;
}

// Takes a copy, so the caller's inputs stay as they were. The time limit of 0 ms comes on top of
// the cycle limit.
SearchInputs Stopped(SearchInputs inputs) {
  inputs.timeOn = true;
  inputs.timeMs = InputField("0");
  return inputs;
}

class StudyRunDrawn : public StudyRun, public testing::WithParamInterface<BackdropDrawing> {};

TEST_P(StudyRunDrawn, RunsOfAPreparedStudyRecordWhatTheSystemsOwnRunRecords) {
  struct Case {
    const char* name;
    SearchInputs inputs;
    uint64_t seed;
  };
  const Case cases[] = {
      {"strategy 1", Inputs("1", "30"), 3},
      {"strategy 3", Inputs("3", "30"), 4},
      {"stopped before the first step: nothing found", Stopped(Inputs("2", "30")), 5},
      {"strategy 5", Inputs("5", "30"), 6},
  };
  // Same order as cases, so that index i names both a case and its inputs in the study.
  std::vector<SearchInputs> inputs;
  for (const Case& c : cases) inputs.push_back(c.inputs);
  const std::unique_ptr<tYard> model = LoadModelFile(Model());
  const PreparedStudy study(*model, inputs, Visibility::kRectangle, GetParam());
  study.DrawBackdrop();
  // Sharing the buffers is part of the check: anything left from the run before would show up in
  // the next record, also after the run that finds nothing.
  RunBuffers buffers;  // one worker's, for every run
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const fs::path ofStudy = Folder() / ("study" + std::to_string(i));
    const fs::path ofWindow = Folder() / ("window" + std::to_string(i));
    fs::create_directory(ofStudy);
    fs::create_directory(ofWindow);
    RunResult result;
    {
      // Overrides the fixture's program folder for this block only, so the two runs being compared
      // write to separate places.
      const ScopedProgramFolder records(ofStudy);
      result = study.Run(i, {.run = 1, .seed = c.seed}, buffers);
    }
    Canvas image(kImageWidth, kImageHeight);
    tAntarium colony;
    colony.LoadModelFile(Model());
    TransferSearchInputs(c.inputs, colony);
    colony.image = &image;
    {
      const ScopedProgramFolder records(ofWindow);
      // Gives the colony the seed the study got through its run parameters, so both draw the same
      // numbers.
      const ScopedRandomSource seeded(SeededSource(c.seed));
      colony.Run();
    }
    EXPECT_EQ(RecordIn(ofStudy), RecordIn(ofWindow));
    EXPECT_EQ(result.found, colony.found == 1);
    EXPECT_EQ(result.bestLength, colony.bestLength);
    EXPECT_EQ(result.cycles, colony.cycle);
    // Steps are the edges between the path's nodes, one fewer than the nodes. The cast to a signed
    // type comes before the subtraction, so an empty path gives -1 and does not wrap around.
    EXPECT_EQ(result.steps, static_cast<int64_t>(colony.bestPath.size()) - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Backdrop, StudyRunDrawn,
                         testing::Values(BackdropDrawing::kAside, BackdropDrawing::kOnRequest),
                         [](const testing::TestParamInfo<BackdropDrawing>& info) {
                           // Test names within a suite must be unique, so a third BackdropDrawing
                           // value would need a name of its own here.
                           return info.param == BackdropDrawing::kAside ? "DrawnAside"
                                                                        : "DrawnOnRequest";
                         });

}  // namespace

}  // namespace antpath

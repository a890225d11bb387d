/*
 * Runs studies through BackgroundStudy and holds what they report and export against what RunStudy
 * writes for the same options. The fixture puts the wide model into a temporary folder, where the
 * batch's files and the exports go as well. A test passes its options through CheckStudy, moves
 * the checked study into a BackgroundStudy and waits for it before it reads Runs() or exports. An
 * empty text from Wait() is what the tests take as success.
 */
#include "study/background_study.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/file_io.h"
#include "seams.h"
#include "study/run/colony_option.h"
#include "study/study.h"
#include "wide_scene.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The lines of a CSV with the field of column `column` (from 0) left out.
std::vector<std::string> LinesWithout(const std::string& csv, size_t column) {
  // Splits at each comma without regard to quotes and ends each kept field with a comma, so a,b,c
  // without column 1 becomes "a,c,". Both sides of a comparison go through here, so the extra
  // comma makes no difference.
  std::vector<std::string> lines;
  std::stringstream text(csv);
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string> fields;
    std::stringstream row(line);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    // A row too short to have the column is kept whole; erasing past its end would be undefined.
    if (column < fields.size()) fields.erase(fields.begin() + static_cast<long>(column));
    std::string joined;
    for (const std::string& field : fields) joined += field + ",";
    lines.push_back(joined);
  }
  return lines;
}

// Counted with the kolonie column in third place, so it does not fit a CSV without colonies, where
// cas_ms is at 10. A measured time differs between two runs of the same seed, so rows are compared
// without it.
constexpr size_t kTimeColumn = 11;  ///< cas_ms in the CSV of a study of colonies

/// A study of two colonies on two strategies, 5 seeded runs each, on the wide model.
class BackgroundStudyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    std::ofstream(Here() / "model.txt", std::ios::binary) << kWideModelFile;
  }

  fs::path Here() const { return folder.path().toStdString(); }

  // Two colonies by two strategies by five runs make the 20 runs the tests count, with the seeds
  // 40 to 44 in each group of five.
  StudyOptions Options() const {
    StudyOptions options = WideStudy();
    options.modelFile = Here() / "model.txt";
    options.strategies = {"1", "4"};
    options.runs = 5;
    options.seed = 40;
    options.jobs = 3;
    options.colonies = {ParseColony("rule"), ParseColony("shortest")};
    options.out = Here() / "out";
    return options;
  }

  /// The batch's files of the study in `into`.
  void RunTheBatch(StudyOptions options, const fs::path& into) {
    // The options are a copy, so the output paths set here do not reach the study the caller goes
    // on to build.
    options.csv = into / "study.csv";
    options.trace = into / "trace.csv";
    options.plot = into / "plot.png";
    options.pheromoneMap = into / "map.png";
    std::optional<CheckedStudy> checked = CheckStudy(options);
    ASSERT_TRUE(checked);
    ASSERT_TRUE(RunStudy(options, std::move(*checked), {[](auto) {}, [](auto) {}}));
  }

  static StudyFiles FilesIn(const fs::path& folder) {
    StudyFiles files;
    files.csv = folder / "study.csv";
    files.trace = folder / "trace.csv";
    files.plot = folder / "plot.png";
    files.pheromoneMap = folder / "map.png";
    return files;
  }

  // Must stay declared ahead of programFolder, whose initialiser calls Here() and so needs this
  // folder to exist. Members are made in the order of their declaration and destroyed in reverse.
  QTemporaryDir folder;

 private:
  const ScopedLocale point{{".", ",", "d.M.yyyy"}};
  const ScopedProgramFolder programFolder{Here()};
};

TEST_F(BackgroundStudyTest, ExportsTheFilesOfTheBatchForTheSameStudy) {
  fs::create_directories(Here() / "batch");
  fs::create_directories(Here() / "lab");
  RunTheBatch(Options(), Here() / "batch");

  std::optional<CheckedStudy> checked = CheckStudy(Options());
  ASSERT_TRUE(checked);
  BackgroundStudy study(Options(), std::move(*checked), {});
  ASSERT_EQ(study.Wait(), "");
  study.Export(FilesIn(Here() / "lab"));

  const auto bytes = [this](const char* side, const char* file) {
    return ReadFileBytes(Here() / side / file);
  };
  // The time is the one column allowed to differ; the trace and both images must match byte for
  // byte.
  EXPECT_EQ(LinesWithout(bytes("lab", "study.csv"), kTimeColumn),
            LinesWithout(bytes("batch", "study.csv"), kTimeColumn));
  EXPECT_EQ(bytes("lab", "trace.csv"), bytes("batch", "trace.csv"));
  EXPECT_EQ(bytes("lab", "plot.png"), bytes("batch", "plot.png"));
  EXPECT_EQ(bytes("lab", "map.png"), bytes("batch", "map.png"));
}

TEST_F(BackgroundStudyTest, ReportsEveryRunWithItsProgress) {
  std::optional<CheckedStudy> checked = CheckStudy(Options());
  ASSERT_TRUE(checked);
  std::mutex seen;
  std::set<size_t> indices;
  std::vector<size_t> done;
  BackgroundStudy study(Options(), std::move(*checked),
                        [&](size_t index, const RunResult& result, const StudyProgress& progress) {
                          const std::lock_guard<std::mutex> lock(seen);
                          indices.insert(index);
                          done.push_back(progress.done);
                          EXPECT_EQ(progress.total, 20u);
                          EXPECT_GE(progress.secondsLeft, 0);
                          // Seeds repeat with each group of five runs: index 7 has seed 40 + 7 % 5
                          // = 42.
                          EXPECT_EQ(result.seed, 40 + index % 5);
                        });
  ASSERT_EQ(study.Wait(), "");
  EXPECT_TRUE(study.Over());
  EXPECT_EQ(indices.size(), 20u);
  ASSERT_EQ(done.size(), 20u);
  // The counts must come as 1, 2, ... 20 in the order of the calls, while three jobs may finish
  // the runs out of the order of their indices. So the indices go into a set and the counts into a
  // vector.
  for (size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i], i + 1);
  for (size_t i = 0; i < 20; ++i) EXPECT_TRUE(study.Runs().finished[i]) << i;
}

// Cancelled after its third run, the study starts no further run and stops those under way:
// what it keeps are finished runs, each the batch's run of its seed, row for row.
TEST_F(BackgroundStudyTest, CancelledKeepsItsFinishedRunsAsTheBatchMadeThem) {
  StudyOptions options = Options();
  options.runs = 40;
  options.cycles = "400";
  fs::create_directories(Here() / "batch");
  fs::create_directories(Here() / "lab");
  RunTheBatch(options, Here() / "batch");

  std::optional<CheckedStudy> checked = CheckStudy(options);
  ASSERT_TRUE(checked);
  BackgroundStudy* running = nullptr;
  BackgroundStudy study(options, std::move(*checked),
                        [&](size_t, const RunResult&, const StudyProgress& progress) {
                          if (progress.done == 3) running->Cancel();
                        });
  running = &study;
  ASSERT_EQ(study.Wait(), "");
  size_t finished = 0;
  for (const bool f : study.Runs().finished) finished += f ? 1 : 0;
  // The cancel goes out with the third finished run, so at least three are kept, and runs that end
  // before it takes effect may add to them. The upper bound is 40 runs by two colonies by two
  // strategies, 160; reaching it would mean that the cancel stopped nothing.
  EXPECT_GE(finished, 3u);
  EXPECT_LT(finished, 40u * 4);
  StudyFiles csv;
  csv.csv = Here() / "lab" / "study.csv";
  study.Export(csv);
  const std::vector<std::string> batch =
      LinesWithout(ReadFileBytes(Here() / "batch" / "study.csv"), kTimeColumn);
  const std::vector<std::string> lab = LinesWithout(ReadFileBytes(*csv.csv), kTimeColumn);
  // One line more than the finished runs, for the header.
  ASSERT_EQ(lab.size(), finished + 1);
  // The rows kept are a part of the batch's, so each is looked up by its text and the order is not
  // compared. The header is looked up as well.
  const std::set<std::string> batchRows(batch.begin(), batch.end());
  for (const std::string& row : lab) EXPECT_TRUE(batchRows.count(row)) << row;
}

TEST_F(BackgroundStudyTest, ExportIsRefusedLikeTheBatchsOutputs) {
  std::optional<CheckedStudy> checked = CheckStudy(Options());
  ASSERT_TRUE(checked);
  BackgroundStudy study(Options(), std::move(*checked), {});
  ASSERT_EQ(study.Wait(), "");
  StudyFiles ontoTheModel;
  ontoTheModel.plot = Here() / "model.txt";
  try {
    study.Export(ontoTheModel);
    // Records the failure without throwing, so the catch below cannot take it for the refusal.
    ADD_FAILURE() << "exported onto the model";
  } catch (const AppError& error) {
    EXPECT_NE(std::string(error.what()).find("je soubor modelu"), std::string::npos)
        << error.what();
  }
  // The refusal has to come before the file is opened for writing, or the model would already be
  // cut or overwritten.
  EXPECT_EQ(ReadFileBytes(Here() / "model.txt"), kWideModelFile);
}

}  // namespace

}  // namespace antpath

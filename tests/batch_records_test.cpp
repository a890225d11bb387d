#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/options.h"
#include "batch_files.h"
#include "batch_folder.h"
#include "batch_run.h"
#include "platform/free_space.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "seams.h"
#include "study/run/records_space.h"
#include "study/study.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kBlock = 4096;

/// 20 x 20 with the goal (15, 15) walled in by four touching obstacles: no ant ever arrives, so
/// no cycle ends and only a time limit stops a run.
constexpr const char* kWalledGoalModel =
    "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=20\r\n[Prekazky]\r\nPocet=4\r\n"
    "[0]\r\nX_1:=10\r\nY_1:=10\r\nX_2:=20\r\nY_2:=12\r\n"
    "[1]\r\nX_1:=10\r\nY_1:=18\r\nX_2:=20\r\nY_2:=20\r\n"
    "[2]\r\nX_1:=10\r\nY_1:=10\r\nX_2:=12\r\nY_2:=20\r\n"
    "[3]\r\nX_1:=18\r\nY_1:=10\r\nX_2:=20\r\nY_2:=20\r\n";

/// The CSV's lines without their cas_ms field, the one column that differs between two runs of
/// one seed.
std::vector<std::string> RowsBesideTime(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string field; std::getline(cells, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  if (rows.empty()) return {};
  const auto time = std::find(rows.front().begin(), rows.front().end(), "cas_ms");
  const size_t column = static_cast<size_t>(time - rows.front().begin());
  std::vector<std::string> kept;
  for (std::vector<std::string>& fields : rows) {
    if (column < fields.size()) fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(column));
    std::string line;
    for (const std::string& field : fields) line += field + ",";
    kept.push_back(line);
  }
  return kept;
}

/// A file system with `bytes` free for `files` more files, in blocks of kBlock.
FreeSpaceQuery FileSystemOf(uint64_t bytes, std::optional<uint64_t> files) {
  return [bytes, files](const fs::path&) { return FreeSpace{bytes, kBlock, files}; };
}

/// The records of `runs` runs of the study of `options`, estimated.
RecordsSize Estimate(const StudyOptions& options, uint64_t runs) {
  std::optional<CheckedStudy> checked = CheckStudy(options);
  if (!checked) return {};
  checked->outputs->Discard();
  return EstimatedRecords(*checked->model, checked->inputs.front(), options.visibility, runs,
                          kBlock);
}

class BatchRecords : public BatchFolder {};

}  // namespace

// Without records no run writes a snapshot, a report or a line of res.txt, and no Reseni/ is
// made, in --out or in the program folder; the rows are those of the same study with records,
// also where the disk has no room left for a record.
TEST_F(BatchRecords, WithoutRecordsTheRunsWriteNoRecordAndTheSameRows) {
  struct Case {
    const char* name;
    std::vector<std::string> out;  ///< --out and its folder, or nothing for the program folder
    fs::path records;
  };
  const Case cases[] = {
      {"into --out, which the study makes",
       {"--out", Path("made/out").string()},
       Path("made/out/Reseni")},
      {"into the program folder", {}, Path("program/Reseni")},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  const std::vector<std::string> study = {
      model.string(), "--start", "1,1",    "--goal", "19,19",      "--cycles", "20", "--runs", "6",
      "--seed",       "5",       "--jobs", "3",      "--strategy", "1,3"};
  std::vector<std::string> withRecords = study;
  withRecords.insert(withRecords.end(),
                     {"--csv", Path("all.csv").string(), "--out", Path("all").string()});
  ASSERT_EQ(RunCaptured(withRecords).status, 0);
  ASSERT_EQ(Names(Path("all/Reseni")).size(), 2 * 12 + 1u) << "the records of 12 runs";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedFreeSpace full(FileSystemOf(0, 0));
    std::vector<std::string> args = study;
    args.insert(args.end(), {"--records", "none", "--csv", Path("none.csv").string()});
    args.insert(args.end(), c.out.begin(), c.out.end());
    const Outcome outcome = RunCaptured(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(fs::exists(c.records));
    EXPECT_EQ(RowsBesideTime(FileText(Path("none.csv"))),
              RowsBesideTime(FileText(Path("all.csv"))));
  }
  EXPECT_TRUE(fs::is_directory(Path("made/out"))) << "--out is made all the same";
  EXPECT_TRUE(fs::is_empty(Path("program")));
}

// A study whose records would not fit is refused before anything is written, naming the
// estimate, the room left and the ways out; so is an unknown value of --records.
TEST_F(BatchRecords, RecordsBeyondTheFreeSpaceAreRefusedBeforeAnyRun) {
  struct Case {
    const char* name;
    uint64_t freeBytes;
    std::optional<uint64_t> freeFiles;
    std::vector<std::string> options;
    std::vector<const char*> message;  ///< parts of what err says
  };
  const Case cases[] = {
      {"bytes for fewer records",
       100'000,
       std::nullopt,
       {"--runs", "10"},
       {"Záznamy běhů by zabraly asi ", ", ve složce ", "/out/Reseni je volných 100 kB",
        ": zvolte --records none, méně běhů nebo jinou složku --out"}},
      {"files for fewer records",
       uint64_t{1} << 40,
       20,
       {"--runs", "10"},
       {"Záznamy běhů by vytvořily 21 souborů, ve složce ", "lze vytvořit jen 20",
        "zvolte --records none"}},
      {"an unknown choice",
       uint64_t{1} << 40,
       std::nullopt,
       {"--records", "some"},
       {"Hodnota volby --records musí být all nebo none, ne 'some'"}},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedFreeSpace space(FileSystemOf(c.freeBytes, c.freeFiles));
    std::vector<std::string> args = {model.string(),
                                     "--start",
                                     "1,1",
                                     "--goal",
                                     "19,19",
                                     "--cycles",
                                     "5",
                                     "--out",
                                     Path("out").string(),
                                     "--csv",
                                     Path("r.csv").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome outcome = RunCaptured(args);
    EXPECT_EQ(outcome.status, 2);
    for (const char* part : c.message)
      EXPECT_NE(outcome.err.find(part), std::string::npos) << outcome.err;
    EXPECT_EQ(Names(Path("")), (std::set<std::string>{"m.txt", "program"})) << "nothing written";
    EXPECT_TRUE(fs::is_empty(Path("program")));
  }
}

// Every run of every strategy and colony has its record: a study of 30 records is refused on a
// file system with room for 25, one of 10 is not.
TEST_F(BatchRecords, EveryRunOfEveryStrategyAndColonyCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int status;
  };
  const Case cases[] = {
      {"10 runs", {}, 0},
      {"10 runs of 3 strategies", {"--strategy", "1,3,5"}, 2},
      {"10 runs of 3 colonies",
       {"--colony", "rule", "--colony", "shortest", "--colony", "a:q0=1"},
       2},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  const std::vector<std::string> study = {model.string(),
                                          "--start",
                                          "1,1",
                                          "--goal",
                                          "19,19",
                                          "--cycles",
                                          "5",
                                          "--runs",
                                          "10",
                                          "--csv",
                                          Path("r.csv").string()};
  const uint64_t record = Estimate(ParseOptions(study, 1), 1).bytes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedFreeSpace space(FileSystemOf(25 * record, std::nullopt));
    std::vector<std::string> args = study;
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome outcome = RunCaptured(args);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
  }
}

// The estimate is never below what the records of a study take, whole blocks each, and close
// above it: on a small scene, on the densest scene with runs stopped before their walks grow
// short, and on a scene where no run finds a path.
TEST_F(BatchRecords, TheEstimateIsAFewPercentAboveWhatTheRecordsTake) {
  struct Case {
    const char* name;
    fs::path model;
    std::vector<std::string> search;
  };
  const Case cases[] = {
      {"two obstacles",
       Model("two.txt", kTwoBlockModel),
       {"--start", "1,1", "--goal", "19,19", "--cycles", "30"}},
      {"255 obstacles after 3 cycles",
       ANTPATH_DENSE_MODEL,
       {"--start", "0,0", "--goal", "100,100", "--robot", "0.5", "--cycles", "3"}},
      {"a goal walled in",
       Model("walled.txt", kWalledGoalModel),
       {"--start", "1,1", "--goal", "15,15", "--time-ms", "20"}},
  };
  constexpr uint32_t kRuns = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = Path(std::string("out-") + c.name);
    std::vector<std::string> args = {c.model.string()};
    args.insert(args.end(), c.search.begin(), c.search.end());
    args.insert(args.end(), {"--runs", std::to_string(kRuns), "--seed", "1", "--out", out.string(),
                             "--csv", Path("r.csv").string()});
    ASSERT_EQ(RunCaptured(args).status, 0);
    uint64_t taken = 0, files = 0;
    for (const auto& entry : fs::directory_iterator(out / "Reseni")) {
      const uint64_t size = entry.file_size();
      taken += entry.path().filename() == "res.txt" ? size : (size + kBlock - 1) / kBlock * kBlock;
      ++files;
    }
    const BatchOptions options = ParseOptions(args, 1);
    const RecordsSize estimate = Estimate(options, kRuns);
    EXPECT_EQ(estimate.files, files);
    EXPECT_GE(estimate.bytes, taken);
    EXPECT_LE(static_cast<double>(estimate.bytes), 1.15 * static_cast<double>(taken));
  }
}

TEST(RecordsSpace, SizesReadInDecimalUnitsToThreeDigits) {
  struct Case {
    const char* name;
    uint64_t bytes;
    const char* text;
  };
  const Case cases[] = {
      {"bytes", 940, "940 B"},
      {"a kilobyte", 1000, "1,00 kB"},
      {"two decimals below ten", 2'924, "2,92 kB"},
      {"one decimal below a hundred", 29'249'000, "29,2 MB"},
      {"whole from a hundred", 292'475'000'000, "292 GB"},
      {"rounding up into the next unit", 999'600, "1,00 MB"},
      {"rounding up into the next digit", 9'996, "10,0 kB"},
      {"the largest", UINT64_MAX, "18,4 EB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ByteSizeText(c.bytes, ","), c.text);
  }
}

}  // namespace antpath

/*
 * Runs WriteRunRecord on a small made-up search result in a temporary program folder and compares
 * the files it leaves with expected bytes: a JPEG snapshot and a text report that share a name
 * built from the time of day, and a line appended to res.txt. The fixture fixes folder, locale,
 * clock and date first, so names and texts are predictable; tests then alter the settings or the
 * outcome, write, and read the files back. The later tests provoke failing writes, a dangling link
 * and several threads writing at once.
 */
#include "files/run_report.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDate>
#include <QImage>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "jpeg_decode.h"
#include "platform/app_error.h"
#include "platform/clock.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "render/canvas.h"
#include "seams.h"
#include "search/colony.h"
#include "search/yard.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

const NumberLocale kPointLocale{".", ",", "M/d/yy"};
// The locale holds the no-break space as UTF-8, two bytes, while the files are expected to carry
// it as the single byte A0.
const NumberLocale kCommaLocale{",", "\u00A0", "dd.MM.yyyy"};

/// 9:05:07.450 on 4 March 2025: the run stamp is 9-5-7.
constexpr uint32_t kStampMs = (9 * 3600 + 5 * 60 + 7) * 1000 + 450;
const QDate kToday(2025, 3, 4);

constexpr const char* kHeader = "Delka_cesty Pocet_kroku Cykly Cas\r\n";

// Reads in binary so that line ends are compared as written. A missing file gives an empty string,
// not an error, so an absent record shows up as a failed comparison.
std::string FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The text from the first `from` on up to, not including, the next `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t begin = text.find(from);
  if (begin == std::string::npos) return "<" + from + " missing>";
  // The search for `to` starts behind `from`. If `to` is absent, find gives npos and substr stops
  // at the end of the text; callers pass "<end>", which the reports do not contain, to read that
  // far.
  return text.substr(begin, text.find(to, begin + from.size()) - begin);
}

/// The calling thread's clock and date stand still at kStampMs on kToday.
struct FixedClock {
  const ScopedClock clock{[] { return kStampMs; }};
  const ScopedToday today{[] { return kToday; }};
};

/// A run as its record sees it, with its picture.
struct FinishedRun {
  void WriteReport() const {
    WriteRunRecord({*yard, settings, evaporation, outcome, image->Picture()});
  }

  std::unique_ptr<tYard> yard;
  ColonySettings settings;
  float evaporation = 0;
  ColonyOutcome outcome;
  // Borrowed: the canvas belongs to the test and must outlive this run.
  Canvas* image = nullptr;
};

/// A finished run on a 200 x 100 model with one obstacle (121, 8.25)-(129, 19) grown by 1: nodes
/// 0..3 are its corners (120, 7.25), (130, 7.25), (130, 20), (120, 20), node 4 the start (5, 10)
/// and node 5 the goal (150, 50). The best path goes start, corner 0, goal.
std::unique_ptr<FinishedRun> FoundRun(Canvas* image) {
  auto colony = std::make_unique<FinishedRun>();
  colony->yard = std::make_unique<tYard>(200, 100);
  colony->yard->robotMargin = 1;
  colony->yard->AddBlock(121, 8.25f, 129, 19);
  // The margin and the obstacle are in place by now: the nodes are the obstacle's four grown
  // corners followed by start and goal, 4 + 2 = 6.
  colony->yard->BuildGraph(5, 10, 150, 50);
  colony->settings.antCount = 30;
  colony->settings.strategy = 3;
  colony->evaporation = 0.5f;
  colony->settings.alpha = 1;
  colony->settings.beta = 2.5f;
  colony->outcome.cycle = 42;
  colony->settings.maxCycles = 100, colony->settings.useMaxCycles = 1;
  colony->settings.maxGoalHits = 20, colony->settings.useMaxGoalHits = 1;
  colony->settings.timeLimitMs = 5000, colony->settings.useTimeLimit = 1;
  colony->outcome.found = 1;
  // Set by hand and not the length of the path below, which is under 200 units, so the tests show
  // that the record prints the outcome's value instead of measuring the path. 1234.5 is a tie at
  // four digits and goes up to 1235, not to the even 1234.
  colony->outcome.bestLength = 1234.5f;  // four digits: 1235
  colony->outcome.startTimeMs = kStampMs - 1123;
  colony->outcome.endTimeMs = kStampMs;
  const auto& nodes = colony->yard->nodes;
  colony->outcome.bestPath = {nodes[4].get(), nodes[0].get(), nodes[5].get()};
  colony->image = image;
  return colony;
}

class RunReport : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "run_report_test_XXXXXX").string();
    // mkdtemp writes the real name over the X's in the string's own buffer, so pattern is the
    // folder's name only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    programFolder = pattern;
    records = programFolder / "Reseni";
    folderInUse.emplace(programFolder);
    canvas.SetBrushColor(Qt::red);
    canvas.FillRect(0, 0, 20, 30);  // left half red, right half white
    colony = FoundRun(&canvas);
  }

  void TearDown() override { fs::remove_all(programFolder); }

  std::string Report(const std::string& name = "9-5-7") const {
    return FileBytes(records / (name + ".txt"));
  }
  std::string Summary() const { return FileBytes(records / "res.txt"); }

  fs::path programFolder, records;
  std::optional<ScopedProgramFolder> folderInUse;
  const ScopedLocale locale{kPointLocale};
  const FixedClock fixedClock;
  // Declared before colony, which keeps a pointer to it, so it is destroyed after colony.
  Canvas canvas{40, 30};
  std::unique_ptr<FinishedRun> colony;
};

/// The texts of FoundRun that follow the user's notation.
struct Notation {
  const char* name;
  NumberLocale locale;
  std::string date, evaporation, alpha, beta, bestLength;
  std::string pathCoordinates[3];  ///< "x;y" of the start, corner 0 and the goal
};

/// FoundRun's report, byte for byte, with the texts of that notation.
std::string FoundRunReport(const Notation& n) {
  std::string report = "Ulozeno: " + n.date + " ,cas:  9-5-7\r\n";
  report +=
      "\r\n"
      "Nastaveni \r\n"
      "Model prostredi \r\n"
      "Rozmer x: 200\r\n"
      "Rozmer y: 100\r\n"
      "Model prostredi \r\n"
      "Vrcholy celkem: 6\r\n"
      "Prekazky: 1\r\n"
      "Start: \r\n"
      "X: 5\r\n"
      "Y: 10\r\n"
      "Cil: \r\n"
      "X: 150\r\n"
      "Y: 50\r\n"
      "\r\n"
      "\r\n"
      "Pocet mravencu 30\r\n"
      "Algoritmus 3\r\n";
  report += "Koeficient odparovani feromonu: " + n.evaporation + "\r\n";
  report += "Alpha: " + n.alpha + "\r\n";
  report += "Beta: " + n.beta + "\r\n";
  report +=
      "\r\n"
      "\r\n"
      "Podminky ukonceni hledani: \r\n"
      "Cykly: 100\r\n"
      "Pocet dosazeni cile: 20\r\n"
      "Casovy limit: 5000[ms]\r\n"
      "\r\n"
      "\r\n"
      "Reseni: \r\n"
      "\r\n"
      " Cesta nalezena: \r\n"
      "Cas: 1123 [ms]\r\n"
      "Probehlo: 42 cyklu\r\n";
  report += "Nejkratsi: " + n.bestLength + "\r\n";
  report +=
      "Pocet kroku: 2\r\n"
      "\r\n"
      "Cesta: \r\n";
  report += "0: Souradnice:  [" + n.pathCoordinates[0] + "], vrchol c.: 4\r\n";
  report += "1: Souradnice:  [" + n.pathCoordinates[1] + "], vrchol c.: 0\r\n";
  report += "2: Souradnice:  [" + n.pathCoordinates[2] + "], vrchol c.: 5\r\n";
  return report;
}

TEST_F(RunReport, WritesTheReportAndTheSummaryByteForByteInTheUsersNotation) {
  // Coordinates carry two significant digits and the length four. 7.25 becomes 7.3 and is padded
  // to 7.300; 120 has more than two whole digits and turns into 1.2E002; 1234.5 fits in four and
  // stays 1,235.000. The literal with the no-break space is split in two because a hex escape
  // swallows the hex digits that follow it, here 235.
  const Notation notations[] = {
      {"point and comma",
       kPointLocale,
       "3/4/25",
       "0.500",
       "1.000",
       "2.500",
       "1,235.000",
       {"5.000;10.000", "1.2E002;7.300", "1.5E002;50.000"}},
      {"comma and no-break space",
       kCommaLocale,
       "04.03.2025",
       "0,500",
       "1,000",
       "2,500",
       "1\xA0"
       "235,000",
       {"5,000;10,000", "1,2E002;7,300", "1,5E002;50,000"}},
  };
  for (const Notation& n : notations) {
    SCOPED_TRACE(n.name);
    // The clock stands still, so without a fresh folder the second round's record would be named
    // 9-5-7_2 and Report() would read the first round's file again.
    fs::remove_all(records);
    const ScopedLocale notation(n.locale);
    colony->WriteReport();
    EXPECT_EQ(Report(), FoundRunReport(n));
    EXPECT_EQ(Summary(), kHeader + n.bestLength + " 2 42 1123\r\n");
  }
}

TEST_F(RunReport, ANotFoundRunEndsWithTheShortBlockAndSummarisesAsN) {
  colony->outcome.found = 0;
  colony->outcome.bestPath.clear();
  colony->WriteReport();
  // The not-found block is laid out differently from the found one: no blank line follows
  // "Reseni:", and the cycles come before the time.
  EXPECT_EQ(Between(Report(), "Reseni: ", "<end>"),
            "Reseni: \r\n"
            " Cesta nebyla nalezena: \r\n"
            "Probehlo: 42 cyklu\r\n"
            "Cas: 1123 [ms]\r\n");
  EXPECT_EQ(Summary(), std::string(kHeader) + "N\r\n");
}

TEST_F(RunReport, ListsOnlyTheStopCriteriaThatAreOn) {
  // The 4'000'000'000 ms row lies above 2147483647, so a signed 32-bit conversion on the way would
  // print a negative number.
  const struct {
    const char* name;
    uint8_t cycles, goalHits, timeLimit;
    uint32_t timeLimitMs;
    const char* lines;
  } cases[] = {
      {"only the time limit", 0, 0, 1, 4'000'000'000u, "Casovy limit: 4000000000[ms]\r\n"},
      {"only cycles", 1, 0, 0, 5000, "Cykly: 100\r\n"},
      {"goal hits and time", 0, 1, 1, 5000,
       "Pocet dosazeni cile: 20\r\nCasovy limit: 5000[ms]\r\n"},
      {"cycles and goal hits", 1, 1, 0, 5000, "Cykly: 100\r\nPocet dosazeni cile: 20\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(records);
    colony->settings.useMaxCycles = c.cycles;
    colony->settings.useMaxGoalHits = c.goalHits;
    colony->settings.useTimeLimit = c.timeLimit;
    colony->settings.timeLimitMs = c.timeLimitMs;
    colony->WriteReport();
    EXPECT_EQ(Between(Report(), "Podminky ukonceni hledani: \r\n", "\r\n\r\nReseni: "),
              std::string("Podminky ukonceni hledani: \r\n") + c.lines);
  }
}

TEST_F(RunReport, SummaryGetsItsHeaderOnlyWhenCreated) {
  // Whether res.txt exists decides over the header, not its size: an empty file gets none. 1000
  // has four whole digits and stays in fixed form; 15000 has five, more than the four significant
  // ones, and becomes 1.5E004.
  const struct {
    const char* name;
    std::optional<std::string> before;  ///< res.txt before the run; none: missing
    uint8_t found;
    float bestLength;
    NumberLocale locale;
    std::string after;
  } cases[] = {
      {"created", std::nullopt, 1, 1234.5f, kPointLocale,
       std::string(kHeader) + "1,235.000 2 42 1123\r\n"},
      {"appended after earlier runs", std::string(kHeader) + "N\r\n", 1, 1234.5f, kPointLocale,
       std::string(kHeader) + "N\r\n1,235.000 2 42 1123\r\n"},
      {"existing but empty", "", 1, 1234.5f, kPointLocale, "1,235.000 2 42 1123\r\n"},
      {"not found", "", 0, 1234.5f, kPointLocale, "N\r\n"},
      {"thousands grouped", "", 1, 1000, kPointLocale, "1,000.000 2 42 1123\r\n"},
      {"thousands grouped by a no-break space", "", 1, 1000, kCommaLocale,
       "1\xA0"
       "000,000 2 42 1123\r\n"},
      {"five digits in exponent form", "", 1, 15000, kPointLocale, "1.5E004 2 42 1123\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(records);
    if (c.before) {
      fs::create_directory(records);
      std::ofstream(records / "res.txt", std::ios::binary) << *c.before;
    }
    const ScopedLocale notation(c.locale);
    colony->outcome.found = c.found;
    colony->outcome.bestLength = c.bestLength;
    colony->WriteReport();
    EXPECT_EQ(Summary(), c.after);
  }
}

TEST_F(RunReport, TwoRunsInTheSameSecondKeepBothRecords) {
  // The clock does not move between the calls, so both runs want the name 9-5-7. The second record
  // moves to 9-5-7_2 for report and snapshot alike, while its text still gives the plain time.
  colony->WriteReport();
  colony->outcome.found = 0;
  colony->WriteReport();
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "\r\n Cesta nalezena: \r\n", Report("9-5-7"));
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "\r\n Cesta nebyla nalezena: \r\n", Report("9-5-7_2"));
  EXPECT_EQ(Between(Report("9-5-7_2"), "Ulozeno: ", "\r\n"), "Ulozeno: 3/4/25 ,cas:  9-5-7");
  EXPECT_FALSE(DecodeJpeg(FileBytes(records / "9-5-7.jpg")).isNull());
  EXPECT_FALSE(DecodeJpeg(FileBytes(records / "9-5-7_2.jpg")).isNull());
  EXPECT_EQ(Summary(), std::string(kHeader) + "1,235.000 2 42 1123\r\nN\r\n");
}

TEST_F(RunReport, TakesTheFirstNameThatNamesNeitherSnapshotNorReport) {
  // A name is free if neither a .jpg nor a .txt stands under it. In the third row 9-5-7 is taken
  // and 9-5-7_2 is taken by a report alone, so 9-5-7_3 is next; in the fourth the plain name is
  // tried first, whatever suffixes exist.
  const struct {
    const char* name;
    std::vector<const char*> existing;
    const char* chosen;
  } cases[] = {
      {"a report of that second", {"9-5-7.txt"}, "9-5-7_2"},
      {"a snapshot of that second", {"9-5-7.jpg"}, "9-5-7_2"},
      {"two earlier runs", {"9-5-7.jpg", "9-5-7.txt", "9-5-7_2.txt"}, "9-5-7_3"},
      {"only a later suffix taken", {"9-5-7_2.jpg", "9-5-7_2.txt"}, "9-5-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(records);
    fs::create_directory(records);
    for (const char* file : c.existing)
      std::ofstream(records / file, std::ios::binary) << "earlier";
    colony->WriteReport();
    for (const char* file : c.existing) EXPECT_EQ(FileBytes(records / file), "earlier") << file;
    EXPECT_EQ(Between(Report(c.chosen), "Ulozeno: ", "\r\n"), "Ulozeno: 3/4/25 ,cas:  9-5-7");
    EXPECT_FALSE(DecodeJpeg(FileBytes(records / (std::string(c.chosen) + ".jpg"))).isNull());
  }
}

TEST_F(RunReport, AFoundRunWithoutPathPrintsMinusOneSteps) {
  // Steps are nodes minus one, so an empty path gives 0 - 1 = -1, which must be printed as a
  // signed number.
  colony->outcome.bestPath.clear();
  colony->WriteReport();
  EXPECT_EQ(Between(Report(), "Pocet kroku: ", "<end>"), "Pocet kroku: -1\r\n\r\nCesta: \r\n");
  EXPECT_EQ(Summary(), std::string(kHeader) + "1,235.000 -1 42 1123\r\n");
}

TEST_F(RunReport, TimeOfARunAcrossMidnight) {
  // The start is later in the day than the end, so the run counts as crossing midnight once: 500
  // ms before it plus 700 ms after it make 1200. A plain unsigned difference would give a huge
  // number.
  colony->outcome.startTimeMs = kMillisecondsPerDay - 500;
  colony->outcome.endTimeMs = 700;
  colony->WriteReport();
  EXPECT_EQ(Between(Report(), "Cas: ", "\r\n"), "Cas: 1200 [ms]");
  EXPECT_EQ(Summary(), std::string(kHeader) + "1,235.000 2 42 1200\r\n");
}

TEST_F(RunReport, SnapshotIsThePictureOfTheCanvas) {
  colony->WriteReport();
  const QImage snapshot = DecodeJpeg(FileBytes(records / "9-5-7.jpg"));
  ASSERT_EQ(snapshot.size(), QSize(40, 30));
  // JPEG loses detail, so colours are compared within 12 steps per channel and at columns 6 and
  // 33, well away from the red-white edge at column 20, where the compression mixes both sides.
  const auto expectNear = [&](int x, int y, QColor expected) {
    const QColor actual = snapshot.pixelColor(x, y);
    EXPECT_NEAR(actual.red(), expected.red(), 12) << x << "," << y;
    EXPECT_NEAR(actual.green(), expected.green(), 12) << x << "," << y;
    EXPECT_NEAR(actual.blue(), expected.blue(), 12) << x << "," << y;
  };
  expectNear(6, 15, Qt::red);
  expectNear(33, 15, Qt::white);
}

// A record is whole or absent: a failing write names the file it was for, leaves no part of the
// record and no temporary file, and an earlier res.txt loses nothing.
TEST_F(RunReport, AFailingWriteNamesItsFileAndLeavesNoPartOfTheRecord) {
  // The padding makes the file 35 + 2000 + 2 = 2037 bytes. The last row then allows 2042 bytes per
  // file: enough for the snapshot and the report, which that row expects to stay, but for only 5
  // of the 21 bytes of the new line.
  const std::string earlierLines = std::string(kHeader) + std::string(2'000, 'N') + "\r\n";
  const struct {
    const char* name;
    std::function<void(const fs::path& records)> obstruct;
    rlim_t fileSizeLimit;  ///< bytes the run may write to any file; 0: no limit
    const char* failingFile;
    // Whether snapshot and report are expected after the failure. They are finished before the
    // summary, so a failing res.txt leaves them in place, while a failing snapshot leaves neither.
    bool recordStays;
    std::optional<std::string> summaryStays;  ///< none: no res.txt file
  } cases[] = {
      {"Reseni is a file",
       [](const fs::path& records) { std::ofstream(records, std::ios::binary) << "not a folder"; },
       0, "9-5-7.jpg", false, std::nullopt},
      {"res.txt is a folder",
       [](const fs::path& records) { fs::create_directories(records / "res.txt"); }, 0, "res.txt",
       true, std::nullopt},
      {"no room for the snapshot",
       [&](const fs::path& records) {
         fs::create_directory(records);
         std::ofstream(records / "res.txt", std::ios::binary) << earlierLines;
       },
       64, "9-5-7.jpg", false, earlierLines},
      {"no room for the whole summary line",
       [&](const fs::path& records) {
         fs::create_directory(records);
         std::ofstream(records / "res.txt", std::ios::binary) << earlierLines;
       },
       earlierLines.size() + 5, "res.txt", true, earlierLines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(records);
    c.obstruct(records);
    std::string error = "no error";
    {
      // The limit ends with this block. Left on, the 64-byte limit would stop the next row from
      // laying down its 2037 bytes.
      std::optional<FileSizeLimit> limit;
      if (c.fileSizeLimit > 0) limit.emplace(c.fileSizeLimit);
      try {
        colony->WriteReport();
      } catch (const AppError& failure) {
        error = failure.what();
      }
    }
    EXPECT_NE(error.find(c.failingFile), std::string::npos) << error;
    // With a plain file at the records path there is no folder to list, and directory_iterator
    // would throw.
    if (!fs::is_directory(records)) continue;
    // The whole set of names is compared, so a leftover temporary file fails the row as surely as
    // a missing report. res.txt counts if it is there, be it a file or a folder.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(records))
      left.insert(entry.path().filename().string());
    std::set<std::string> expected;
    if (c.recordStays) expected = {"9-5-7.jpg", "9-5-7.txt"};
    if (fs::exists(records / "res.txt")) expected.insert("res.txt");
    EXPECT_EQ(left, expected);
    if (c.recordStays) {
      EXPECT_FALSE(DecodeJpeg(FileBytes(records / "9-5-7.jpg")).isNull());
    }
    if (c.summaryStays) {
      EXPECT_EQ(Summary(), *c.summaryStays);
    } else {
      EXPECT_FALSE(fs::is_regular_file(records / "res.txt"));
    }
  }
}

// Whatever stands at a record's name takes it, also a link that leads nowhere.
TEST_F(RunReport, ALinkAtTheReportsNameMovesTheRecordOn) {
  fs::create_directory(records);
  // exists() follows links and answers false for this one, so a check of the name by exists()
  // alone would take it as free.
  fs::create_symlink(records / "missing" / "report.txt", records / "9-5-7.txt");
  colony->WriteReport();
  EXPECT_TRUE(fs::is_symlink(records / "9-5-7.txt"));
  EXPECT_FALSE(fs::exists(records / "9-5-7.jpg"));
  EXPECT_PRED_FORMAT2(testing::IsSubstring, " Cesta nalezena: ", Report("9-5-7_2"));
}

TEST_F(RunReport, RunsFinishingAtOnceOnSeveralThreadsGetTheirOwnRecords) {
  constexpr int kRuns = 8, kReportsPerRun = 3;
  std::vector<std::unique_ptr<Canvas>> canvases;
  std::vector<std::unique_ptr<FinishedRun>> colonies;
  for (int i = 0; i < kRuns; ++i) {
    canvases.push_back(std::make_unique<Canvas>(40, 30));
    colonies.push_back(FoundRun(canvases.back().get()));
  }
  // One slot per thread, made before the threads start, so no lock is needed; the slots are read
  // after the joins. An exception that left a thread's function would end the whole program.
  std::vector<std::exception_ptr> failures(kRuns);
  std::vector<std::thread> threads;
  std::latch allReady(kRuns);
  for (int i = 0; i < kRuns; ++i)
    threads.emplace_back([&, i] {
      // The fixture's clock and date hold for the test's own thread, so each worker sets them
      // itself. With the same second everywhere, all 24 reports compete for one name.
      const FixedClock fixedClock;
      allReady.arrive_and_wait();
      try {
        for (int report = 0; report < kReportsPerRun; ++report)
          colonies[static_cast<std::size_t>(i)]->WriteReport();
      } catch (...) {
        failures[static_cast<std::size_t>(i)] = std::current_exception();
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) EXPECT_EQ(failure, nullptr);

  // 8 x 3 = 24 records must fill the names 9-5-7 and 9-5-7_2 to 9-5-7_24 without a gap.
  for (int i = 1; i <= kRuns * kReportsPerRun; ++i) {
    const std::string name = i == 1 ? "9-5-7" : "9-5-7_" + std::to_string(i);
    EXPECT_EQ(Between(Report(name), "Nejkratsi: ", "\r\n"), "Nejkratsi: 1,235.000") << name;
    EXPECT_FALSE(DecodeJpeg(FileBytes(records / (name + ".jpg"))).isNull()) << name;
  }
  // All lines are alike, so the order in which the threads append does not matter, but a lost or
  // torn line does.
  std::string summary = kHeader;
  for (int i = 0; i < kRuns * kReportsPerRun; ++i) summary += "1,235.000 2 42 1123\r\n";
  EXPECT_EQ(Summary(), summary);
}

// Writers that find no res.txt create it at once: it gets its header once and keeps every line,
// however their steps interleave. Each round starts in a new records folder, the writers
// released together, each with a record name of its own.
TEST_F(RunReport, WritersCreatingTheSummaryAtOnceKeepItsHeaderAndEveryLine) {
  constexpr int kRounds = 120, kWriters = 8;
  std::vector<std::unique_ptr<Canvas>> canvases;
  std::vector<std::unique_ptr<FinishedRun>> colonies;
  for (int i = 0; i < kWriters; ++i) {
    canvases.push_back(std::make_unique<Canvas>(4, 3));
    colonies.push_back(FoundRun(canvases.back().get()));
  }
  std::string summary = kHeader;
  for (int i = 0; i < kWriters; ++i) summary += "1,235.000 2 42 1123\r\n";
  int broken = 0;
  for (int round = 0; round < kRounds; ++round) {
    const fs::path folder = programFolder / ("round" + std::to_string(round));
    const ScopedProgramFolder roundFolder(folder);
    // Made beforehand, so that the writers meet at the creation of res.txt and not at that of the
    // folder.
    fs::create_directories(folder / "Reseni");
    std::latch allReady(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i)
      writers.emplace_back([&, i] {
        // Seconds 7 to 14 give the names 9-5-7 to 9-5-14, so the writers do not compete for a
        // record name. Their summary lines still agree, because the run time comes from the
        // outcome and not from this clock.
        const ScopedClock ownSecond([i] { return kStampMs + 1000 * static_cast<uint32_t>(i); });
        const ScopedToday today([] { return kToday; });
        allReady.arrive_and_wait();
        colonies[static_cast<size_t>(i)]->WriteReport();
      });
    for (std::thread& writer : writers) writer.join();
    broken += FileBytes(folder / "Reseni" / "res.txt") != summary;
  }
  EXPECT_EQ(broken, 0) << "rounds of " << kRounds << " whose res.txt lost its header or a line";
}

}  // namespace

}  // namespace antpath

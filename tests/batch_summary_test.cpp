// antpath-batch summary: the parts of a study run apart, joined into the study of one process.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch_files.h"
#include "batch_run.h"
#include "csv_fields.h"
#include "platform/locale.h"
#include "platform/output_lock.h"
#include "platform/program_folder.h"
#include "seams.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The column of the time in the CSV of a study without colonies, after the seed with them.
constexpr size_t kTimeColumn = 10;

// An empty item after a last separator is not returned: "a,,b," gives a, an empty item and b. Text
// that ends in a line feed therefore yields no empty last line.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::istringstream stream(text);
  for (std::string item; std::getline(stream, item, separator);) items.push_back(item);
  return items;
}

/// The CSV's bytes without the time column, line by line.
std::vector<std::string> WithoutTime(const std::string& csv, size_t timeColumn) {
  std::vector<std::string> lines;
  for (const std::string& line : Split(csv, '\n')) {
    std::vector<std::string> fields = Split(line, ',');
    // Needs more than timeColumn fields in every line, the header included, as erasing at or past
    // the end is undefined.
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(timeColumn));
    std::string kept;
    // The comma keeps the borders of the fields in the comparison, so "ab" and "c" do not pass for
    // "a" and "bc".
    for (const std::string& field : fields) kept += field + ",";
    lines.push_back(kept);
  }
  return lines;
}

/// The table without its last column, the mean time ("Průměrný čas", "N ms"), and the blanks
/// that align it.
std::vector<std::string> WithoutMeanTime(const std::string& table) {
  std::vector<std::string> lines;
  for (std::string line : Split(table, '\n')) {
    for (const std::string end : {" ms", " čas"}) {
      if (!line.ends_with(end)) continue;
      // For "2,0 %    813 ms" the inner search finds the blank before 813, the outer one goes back
      // over the padding to "%", and the cut leaves "2,0 %". The padding has to go too, since its
      // width follows the longest time.
      line.erase(line.find_last_not_of(' ', line.rfind(' ', line.size() - end.size() - 1)) + 1);
    }
    lines.push_back(line);
  }
  return lines;
}

class BatchSummary : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The stream is a temporary, so the file is written out and closed before a study reads it.
    std::ofstream(Path("model.txt"), std::ios::binary) << kTwoBlockModel;
  }

  fs::path Path(const std::string& name) const {
    return fs::path(folder.path().toStdString()) / name;
  }

  /// The names in the folder, hidden ones too.
  static std::set<std::string> Names(const fs::path& path) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path))
      names.insert(entry.path().filename().string());
    return names;
  }

  /// A seeded study of `runs` runs from `seed` with its CSV, trace and plot named after `name`,
  /// and the further options.
  Outcome Study(const std::vector<std::string>& further, const std::string& name, int runs,
                int seed) const {
    std::vector<std::string> args = {Path("model.txt").string(),
                                     "--start",
                                     "1,1",
                                     "--goal",
                                     "19,19",
                                     "--cycles",
                                     "15",
                                     "--strategy",
                                     "1,3",
                                     "--runs",
                                     std::to_string(runs),
                                     "--seed",
                                     std::to_string(seed),
                                     "--out",
                                     Path("records").string(),
                                     "--csv",
                                     Path(name + ".csv").string(),
                                     "--trace",
                                     Path(name + ".trace").string(),
                                     "--plot",
                                     Path(name + ".png").string()};
    args.insert(args.end(), further.begin(), further.end());
    return RunCaptured(args);
  }

  QTemporaryDir folder;

 private:
  const ScopedLocale point{{".", ",", "d.M.yyyy"}};
  // Must stay declared after folder, whose path Path reads while this member is being initialised.
  const ScopedProgramFolder programFolder{Path("program")};
};

TEST_F(BatchSummary, AStudyInThreePartsSummarizesAsInOneProcess) {
  struct Case {
    const char* name;
    std::vector<std::string> colonies;
    size_t timeColumn;
    std::vector<const char*> shown;  ///< texts of the joined table
  };
  // The second box goes after cycle 5 and comes back after cycle 9.
  std::ofstream(Path("changes.txt"), std::ios::binary)
      << "antpath-changes 1\n5 remove 2\n9 add 10 8 16 14\n";
  const Case cases[] = {
      {"without colonies", {}, kTimeColumn, {}},
      {"colonies compared",
       {"--colony", "rule", "--colony", "greedy:q0=1"},
       kTimeColumn + 1,
       {"Kolonie greedy: deposit=arrivals,", "p (MW)"}},
      {"colonies compared in a changing world",
       {"--colony", "rule", "--colony", "tau:change=tau", "--changes",
        Path("changes.txt").string()},
       kTimeColumn + 1,
       {"Kolonie tau: deposit=arrivals,", "p (MW)", "Zotavení po změnách", "p (F zotaveno)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome whole = Study(c.colonies, "whole", 9, 1);
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::vector<std::string> summary = {"summary"};
    for (const int part : {2, 0, 1}) {
      const std::string name = "part" + std::to_string(part);
      ASSERT_EQ(Study(c.colonies, name, 3, 3 * part + 1).status, 0);
      summary.push_back(Path(name + ".csv").string());
    }
    summary.push_back("--trace");
    for (const char* trace : {"part1.trace", "part0.trace", "part2.trace"})
      summary.push_back(Path(trace).string());
    summary.insert(summary.end(),
                   {"--plot", Path("merged.png").string(), "--csv", Path("merged.csv").string()});
    const Outcome joined = RunCaptured(summary);
    ASSERT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.err, "");
    EXPECT_EQ(WithoutMeanTime(joined.out), WithoutMeanTime(whole.out));
    EXPECT_EQ(WithoutTime(FileText(Path("merged.csv")), c.timeColumn),
              WithoutTime(FileText(Path("whole.csv")), c.timeColumn));
    EXPECT_EQ(FileText(Path("merged.png")), FileText(Path("whole.png")));
    for (const char* text : c.shown) EXPECT_NE(joined.out.find(text), std::string::npos) << text;
  }
}

TEST_F(BatchSummary, RefusalsEndWithStatusTwoAndWriteNothing) {
  ASSERT_EQ(Study({}, "a", 2, 1).status, 0);
  ASSERT_EQ(Study({}, "b", 2, 3).status, 0);
  ASSERT_EQ(Study({"--robot", "0.5"}, "robot", 2, 5).status, 0);
  const std::string a = Path("a.csv").string(), b = Path("b.csv").string();
  const std::string merged = Path("merged.csv").string();
  fs::create_directory(Path("sub"));
  const std::optional<OutputLock> held = OutputLock::Take(Path("held.csv"));
  ASSERT_TRUE(held.has_value());
  // The cases of relative paths name the files of the test's folder.
  const ScopedCurrentFolder here(Path(""));
  const std::set<std::string> before = Names(Path(""));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {"no part", {"--csv", merged}, "Chybí soubory CSV částí studie"},
      {"an unknown option", {a, "--colour", "red"}, "Neznámá volba: --colour"},
      {"a missing value", {a, "--csv"}, "Volba --csv potřebuje hodnotu"},
      {"the merged CSV twice", {a, "--csv", merged, "--csv", merged}, "je zadána vícekrát"},
      {"a plot without traces", {a, "--plot", Path("p.png").string()}, "potřebuje stopy částí"},
      {"a missing part",
       {a, Path("c.csv").string(), "--csv", merged},
       "Soubor části studie neexistuje: " + Path("c.csv").string()},
      {"the merged CSV onto a part", {a, b, "--csv", b}, "Výstup volby --csv je vstupní soubor"},
      {"the merged CSV onto a folder",
       {a, "--csv", Path("sub").string()},
       "Výstup volby --csv je složka: " + Path("sub").string()},
      {"the merged CSV that a study writes",
       {a, "--csv", Path("held.csv").string()},
       "Výstup volby --csv právě zapisuje jiná studie: " + Path("held.csv").string()},
      {"the plot onto the merged CSV through a folder",
       {"a.csv", "--trace", "a.trace", "--csv", "same.csv", "--plot", "sub/../same.csv"},
       "Volby --csv a --plot míří na týž soubor"},
      {"the plot onto the lock file of the merged CSV",
       {"a.csv", "--trace", "a.trace", "--csv", "m.csv", "--plot", ".m.csv.antpath-lock"},
       "Výstup volby --plot je pomocný soubor výstupu volby --csv"},
      {"a trace for a part", {a, b, "--trace", b, "--csv", merged}, "nemá záhlaví stopy studie"},
      {"a part of another study",
       {a, Path("robot.csv").string(), "--csv", merged},
       "Soubor " + Path("robot.csv").string() + ", řádek 2 nepatří ke studii souboru " + a +
           ": robot je '0.5', tam '1'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"summary"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome outcome = RunCaptured(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(Names(Path("")), before) << "no output, part file or lock file";
  }
  EXPECT_EQ(FileText(b).substr(0, 4), "beh,");
}

TEST_F(BatchSummary, HelpNeedsNothingElse) {
  const Outcome outcome = RunCaptured({"summary", "--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("Použití: antpath-batch summary CAST.csv..."), std::string::npos);
}

/// The CSV's rows, without the header.
size_t RowCount(const std::string& csv) {
  return static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')) - 1;
}

TEST_F(BatchSummary, ASplitStudyWithoutAllItsRunsIsRefusedUnlessAllowed) {
  const Outcome whole = Study({}, "whole", 9, 1);
  ASSERT_EQ(whole.status, 0) << whole.err;
  // Parts 0, 1, 2 of 3 of the study: seeds 1 ... 3, 4 ... 6, 7 ... 9 of strategies 1 and 3.
  for (const std::string part : {"0", "1", "2"}) {
    const Outcome outcome = Study({"--part", part + "/3"}, "part" + part, 9, 1);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
  }
  const std::string merged = Path("merged.csv").string();
  const std::string incomplete =
      "souhrn má jen 12 z 18 běhů studie rozdělené volbou --part: chybí část 2 z 3; chybějící "
      "semínka: 7 až 9";
  struct Case {
    const char* name;
    std::vector<std::string> parts, further;
    int status;
    std::string err, out;
    size_t rows;  ///< of the merged CSV
  };
  const Case cases[] = {
      {"every part", {"part2", "part0", "part1"}, {}, 0, "", "", 18},
      {"the last part missing",
       {"part0", "part1"},
       {},
       2,
       "Studie není celá: " + incomplete +
           ". Souhrn jen z přítomných běhů dovolí volba --allow-missing.\n",
       "",
       0},
      {"the last part missing, allowed",
       {"part1", "part0"},
       {"--allow-missing"},
       0,
       "Varování: " + incomplete + ".\n",
       "Souhrn obsahuje 12 z 18 běhů studie.\n",
       12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(merged);
    std::vector<std::string> args = {"summary", "--csv", merged};
    for (const std::string& part : c.parts) args.push_back(Path(part + ".csv").string());
    args.insert(args.end(), c.further.begin(), c.further.end());
    const Outcome outcome = RunCaptured(args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_TRUE(outcome.out.ends_with(c.out)) << outcome.out;
    EXPECT_EQ(fs::exists(merged) ? RowCount(FileText(merged)) : 0, c.rows);
  }
  // The whole split study is the study of one process; the parts' columns stay in the parts.
  ASSERT_EQ(RunCaptured({"summary", Path("part0.csv").string(), Path("part1.csv").string(),
                         Path("part2.csv").string(), "--csv", merged})
                .status,
            0);
  EXPECT_EQ(WithoutTime(FileText(merged), kTimeColumn),
            WithoutTime(FileText(Path("whole.csv")), kTimeColumn));
  EXPECT_NE(FileText(Path("part2.csv")).find(",cast,casti,seminko_studie,behu_studie\r\n"),
            std::string::npos);
}

TEST_F(BatchSummary, AFieldThatNoStudyWritesIsRefusedWithItsFileLineColumnAndText) {
  const std::vector<std::string> colonies = {"--colony", "rule", "--colony", "greedy:q0=1"};
  ASSERT_EQ(Study(colonies, "a", 2, 1).status, 0);
  ASSERT_EQ(Study(colonies, "b", 2, 3).status, 0);
  const std::string b = Path("b.csv").string();
  const std::string text = FileText(b);
  struct Case {
    const char* name;
    const char* column;
    const char* text;
    std::string message;
  };
  const std::string length = "nemá délku, jakou píše studie (konečné číslo od 0), ale ";
  const Case cases[] = {
      {"a length not a number", "delka", "nan", "sloupec delka " + length + "'nan'"},
      {"a length below 0", "delka", "-5", "sloupec delka " + length + "'-5'"},
      {"an infinite length", "delka", "inf", "sloupec delka " + length + "'inf'"},
      {"a formula for the visibility", "viditelnost", "=cmd|calc!A0",
       "sloupec viditelnost nemá rectangle ani exact, ale '=cmd|calc!A0'"},
      {"a formula for the fingerprint", "otisk_modelu", "=HYPERLINK(\"x\")",
       "sloupec otisk_modelu nemá otisk modelu (16 šestnáctkových číslic), ale "
       "'=HYPERLINK(\"x\")'"},
      {"a sign before the start", "start_x", "+1", "sloupec start_x nemá číslo, ale '+1'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Line 3 as a run that found a path, whatever it found.
    std::ofstream(b, std::ios::binary)
        << WithField(WithField(text, 3, "nalezeno", "1"), 3, c.column, c.text);
    const Outcome outcome = RunCaptured({"summary", Path("a.csv").string(), b});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "Soubor " + b + ", řádek 3: " + c.message + ".\n");
    EXPECT_EQ(outcome.out, "");
  }
}

TEST_F(BatchSummary, ThePartFileOfAStudyStillRunningIsRefusedUnlessAllowed) {
  ASSERT_EQ(Study({}, "a", 2, 1).status, 0);
  ASSERT_EQ(Study({}, "b", 2, 3).status, 0);
  const std::string part = Path("b.csv.antpath-4242.part").string();
  fs::copy_file(Path("b.csv"), part);
  std::optional<OutputLock> running = OutputLock::Take(Path("b.csv"));
  ASSERT_TRUE(running.has_value());
  const std::string lock = LockFileOf(Path("b.csv")).string();
  struct Case {
    const char* name;
    bool running;
    std::vector<std::string> further;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"running",
       true,
       {},
       2,
       "Soubor " + part + " ještě zapisuje studie, která běží (drží zámek " + lock +
           "): shrňte ho po jejím konci, nebo ho volba --allow-running přečte po poslední celý "
           "řádek.\n"},
      {"running, allowed",
       true,
       {"--allow-running"},
       0,
       "Varování: " + part +
           " je výstup studie, která ještě běží: čtu ho po poslední celý "
           "řádek.\n"},
      {"killed",
       false,
       {},
       0,
       "Varování: " + part + " je výstup přerušené studie: čtu ho po poslední celý řádek.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.running) running.reset();
    std::vector<std::string> args = {"summary", Path("a.csv").string(), part};
    args.insert(args.end(), c.further.begin(), c.further.end());
    const Outcome outcome = RunCaptured(args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
  }
}

TEST_F(BatchSummary, APartThatCannotBeReadIsRefusedWithTheReason) {
  ASSERT_EQ(Study({}, "a", 2, 1).status, 0);
  ASSERT_EQ(Study({}, "b", 2, 3).status, 0);
  const std::string part = Path("b.csv.antpath-4242.part").string();
  fs::copy_file(Path("b.csv"), part);
  fs::permissions(Path(""), fs::perms::others_exec, fs::perm_options::add);
  for (const std::string& file : {Path("a.csv").string(), Path("b.csv").string(), part})
    fs::permissions(file, fs::perms::others_read, fs::perm_options::add);
  for (const std::string& file : {Path("b.csv").string(), part})
    fs::permissions(file, fs::perms::none);
  const ScopedNobodyForRoot nobody;
  if (!nobody.Holds()) GTEST_SKIP() << "root cannot take another effective user here";
  for (const std::string& file : {Path("b.csv").string(), part}) {
    SCOPED_TRACE(file);
    const Outcome outcome = RunCaptured({"summary", Path("a.csv").string(), file});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              "Soubor části studie nelze přečíst: " + file + " (Permission denied).\n");
    EXPECT_EQ(outcome.out, "");
  }
}

}  // namespace

}  // namespace antpath

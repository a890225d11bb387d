// antpath-batch summary: the parts of a study run apart, joined into the study of one process.

#include <gtest/gtest.h>

#include <QTemporaryDir>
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
#include "platform/locale.h"
#include "platform/output_lock.h"
#include "platform/program_folder.h"
#include "seams.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The column of the time in the CSV of a study without colonies, after the seed with them.
constexpr size_t kTimeColumn = 10;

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
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(timeColumn));
    std::string kept;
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
  const ScopedProgramFolder programFolder{Path("program")};
};

TEST_F(BatchSummary, AStudyInThreePartsSummarizesAsInOneProcess) {
  struct Case {
    const char* name;
    std::vector<std::string> colonies;
    size_t timeColumn;
  };
  const Case cases[] = {
      {"without colonies", {}, kTimeColumn},
      {"colonies compared", {"--colony", "rule", "--colony", "greedy:q0=1"}, kTimeColumn + 1},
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
    if (!c.colonies.empty()) {
      EXPECT_NE(joined.out.find("Kolonie greedy: deposit=arrivals,"), std::string::npos);
      EXPECT_NE(joined.out.find("p (MW)"), std::string::npos);
    }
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

}  // namespace

}  // namespace antpath

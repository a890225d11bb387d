#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch_files.h"
#include "batch_run.h"
#include "files/moving_ai_scenario.h"
#include "platform/file_io.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

const fs::path kMaps = fs::path(ANTPATH_SOURCE) / "docs/maps";

/// The answer's length over the scenario's: the scenario's 8 decimals and the answer's 32-bit
/// edge lengths (2^-23 relative) leave it at most this far above 1.
constexpr double kRatioTolerance = 1e-6;

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string::npos;
       from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

double Real(const std::string& text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

class Scen : public testing::Test {
 protected:
  fs::path Path(const std::string& name) const {
    return fs::path(folder.path().toStdString()) / name;
  }

  /// Writes a map and its scenario of one problem into the folder; the scenario's file.
  fs::path WriteProblem(const std::string& map, const std::string& scenarioLine) const {
    ReplaceFileAtomically(Path("hand.map"), map);
    ReplaceFileAtomically(Path("hand.scen"), "version 1\n" + scenarioLine + "\n");
    return Path("hand.scen");
  }

  QTemporaryDir folder;
};

/// The CSV's rows without the header, each split into its fields.
std::vector<std::vector<std::string>> CsvRows(const fs::path& csv) {
  std::vector<std::string> lines = Split(FileText(csv), "\r\n");
  EXPECT_EQ(lines.back(), "");
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 1; i + 1 < lines.size(); ++i) rows.push_back(Split(lines[i], ","));
  return rows;
}

TEST_F(Scen, EveryProblemOfTheExamplesIsAnsweredNoLongerThanItsOctileOptimum) {
  for (const char* name : {"maze32-2.scen", "random32-25.scen", "rooms32-8.scen", "room.scen"}) {
    SCOPED_TRACE(name);
    const fs::path csv = Path("answers.csv");
    const Outcome outcome = RunCaptured({"scen", (kMaps / name).string(), "--csv", csv.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(Split(FileText(csv), "\r\n").front(),
              "skupina,start_x,start_y,cil_x,cil_y,optimum_scenare,optimum,cas_ms,pomer");
    const std::vector<ScenarioProblem> problems = ReadScenario(kMaps / name);
    const std::vector<std::vector<std::string>> rows = CsvRows(csv);
    ASSERT_EQ(rows.size(), problems.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const ScenarioProblem& problem = problems[i];
      const std::vector<std::string>& row = rows[i];
      ASSERT_EQ(row.size(), 9u);
      EXPECT_EQ(row[0] + " " + row[1] + " " + row[2] + " " + row[3] + " " + row[4],
                std::to_string(problem.bucket) + " " + std::to_string(problem.startX) + " " +
                    std::to_string(problem.startY) + " " + std::to_string(problem.goalX) + " " +
                    std::to_string(problem.goalY));
      EXPECT_EQ(Real(row[5]), problem.optimalLength);
      const double length = Real(row[6]);
      // No walk is shorter than the straight line between the cells' centres.
      EXPECT_GE(length, std::hypot(problem.goalX - problem.startX, problem.goalY - problem.startY) *
                            (1 - kRatioTolerance));
      EXPECT_LE(length, problem.optimalLength * (1 + kRatioTolerance));
      EXPECT_LE(Real(row[8]), 1 + kRatioTolerance);
      EXPECT_GE(Real(row[7]), 0);
    }
    EXPECT_NE(outcome.out.find("skupina  úloh  medián optima  medián poměru"), std::string::npos);
  }
}

TEST_F(Scen, TheRobotTheSizeOfACellGoesRoundABlockedCellAsTheOctileWalkDoes) {
  // Round the blocked cell (2, 1) a robot of half a cell turns at the corners of the cell grown
  // by half a cell: 2 + 2 sqrt(2), as the octile walk; a point would pass it on 4.16 cells.
  const fs::path scenario =
      WriteProblem("type octile\nheight 3\nwidth 5\nmap\n.....\n..@..\n.....\n",
                   "0\thand.map\t5\t3\t0\t1\t4\t1\t4.82842712");
  const Outcome outcome = RunCaptured({"scen", scenario.string(), "--csv", Path("a.csv").string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::vector<std::string>> rows = CsvRows(Path("a.csv"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(Real(rows[0][6]), 2 + 2 * std::sqrt(2.0), 1e-6);
  EXPECT_NE(outcome.out.find("      0     1          4.828         1.0000"), std::string::npos)
      << outcome.out;
}

TEST_F(Scen, AProblemThatCannotBeAnsweredIsRefusedByItsLineAndNothingIsWritten) {
  const std::string map = "type octile\nheight 2\nwidth 3\nmap\n...\n.@.\n";
  struct Case {
    const char* name;
    std::string line;
    std::string says;
  };
  const Case cases[] = {
      {"a missing map", "0\tabsent.map\t3\t2\t0\t0\t2\t0\t2", "mapu absent.map nelze použít"},
      {"a map of another size", "0\thand.map\t4\t2\t0\t0\t2\t0\t2",
       "úloha je pro mapu 4 x 2, mapa hand.map má 3 x 2"},
      {"a goal on a blocked cell", "0\thand.map\t3\t2\t0\t0\t1\t1\t1.41421356",
       "cíl 1,1 leží na blokované buňce mapy hand.map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scenario = WriteProblem(map, c.line);
    const fs::path csv = Path("refused.csv");
    const Outcome outcome = RunCaptured({"scen", scenario.string(), "--csv", csv.string()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("Scénář " + scenario.string() + ", řádek 2: " + c.says),
              std::string::npos)
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(fs::exists(csv));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path().toStdString()),
                            fs::directory_iterator()),
              2);
  }
}

TEST_F(Scen, TheCommandLineAndItsOutputsAreRefusedAsASummarysAre) {
  const std::string scenario = (kMaps / "room.scen").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {"no scenario", {"scen"}, "Příkaz scen potřebuje jeden soubor scénáře (.scen), ne 0"},
      {"an unknown option", {"scen", scenario, "--cvs", "x.csv"}, "Neznámá volba: --cvs"},
      {"--csv twice", {"scen", scenario, "--csv=a.csv", "--csv=b.csv"}, "zadána vícekrát"},
      {"the map as the output",
       {"scen", scenario, "--csv", (kMaps / "room.map").string()},
       "Výstup volby --csv je vstupní soubor"},
      {"a missing folder",
       {"scen", scenario, "--csv", Path("no/a.csv").string()},
       "Složka výstupu volby --csv neexistuje"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunCaptured(c.args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  }
}

TEST_F(Scen, ACsvIntoAStreamLeavesTheTableToTheErrorOutput) {
  const fs::path fifo = Path("rows");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string rows;
  std::thread reader([&] { rows = FileText(fifo); });
  const Outcome outcome =
      RunCaptured({"scen", (kMaps / "room.scen").string(), "--csv", fifo.string()});
  reader.join();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(rows.substr(0, rows.find("\r\n")),
            "skupina,start_x,start_y,cil_x,cil_y,optimum_scenare,optimum,cas_ms,pomer");
  EXPECT_EQ(outcome.out, "");
  EXPECT_NE(outcome.err.find("skupina  úloh"), std::string::npos) << outcome.err;
}

TEST_F(Scen, HelpKeepsTo80Columns) {
  const Outcome outcome = RunCaptured({"scen", "--help"});
  EXPECT_EQ(outcome.status, 0);
  for (const std::string& line : Split(outcome.out, "\n")) {
    size_t characters = 0;
    for (const unsigned char byte : line) characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    EXPECT_LE(characters, 80u) << line;
  }
  EXPECT_NE(outcome.out.find("--csv SOUBOR"), std::string::npos);
}

}  // namespace

}  // namespace antpath

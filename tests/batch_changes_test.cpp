// antpath-batch --changes: a world that changes in every run of a study.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch_files.h"
#include "batch_folder.h"
#include "batch_run.h"
#include "wall_model.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The wall goes after cycle 3 and comes back after cycle 6.
constexpr const char* kWallAwayAndBack = "antpath-changes 1\n3 remove 1\n6 add 9 0 11 8\n";

// Strips a carriage return from the end of each item, so CRLF files split like LF ones. Empty text
// gives no items.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::istringstream stream(text);
  for (std::string item; std::getline(stream, item, separator);) {
    if (!item.empty() && item.back() == '\r') item.pop_back();
    items.push_back(item);
  }
  // getline does not report an empty item after the last separator. For commas it is added, so
  // "a,b," gives three fields; for line breaks it is not, so a final newline makes no extra row.
  if (!text.empty() && text.back() == separator && separator == ',') items.emplace_back();
  return items;
}

double Number(const std::string& text) {
  // from_chars leaves the value untouched when it cannot parse, so an empty field stays NAN and
  // fails every comparison it is used in.
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

/// The CSV's rows by the names of its header.
std::vector<std::map<std::string, std::string>> Rows(const std::string& csv) {
  // The text must hold at least a header line, because front() needs an element.
  const std::vector<std::string> lines = Split(csv, '\n');
  const std::vector<std::string> header = Split(lines.front(), ',');
  std::vector<std::map<std::string, std::string>> rows;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], ',');
    auto& row = rows.emplace_back();
    // A short row is padded with empty strings, so at() finds every header column and a missing
    // value shows up as a failed check.
    for (size_t c = 0; c < header.size(); ++c) row[header[c]] = c < fields.size() ? fields[c] : "";
  }
  return rows;
}

class BatchChanges : public BatchFolder {
 protected:
  // Writes the model and the schedule into the test's folder and returns the arguments without
  // running them. A second call overwrites changes.txt, so each study must run before the next one
  // is prepared.
  std::vector<std::string> Study(const std::string& schedule,
                                 const std::vector<std::string>& further = {}) const {
    // The temporary stream closes at the end of the statement, so the schedule is complete on disk
    // before the command reads it.
    std::ofstream(Path("changes.txt"), std::ios::binary) << schedule;
    std::vector<std::string> args = {Model("wall.txt", kWallModel).string(),
                                     "--start",
                                     "1,5",
                                     "--goal",
                                     "19,5",
                                     "--cycles",
                                     "12",
                                     "--runs",
                                     "3",
                                     "--seed",
                                     "2",
                                     "--out",
                                     Path("out").string(),
                                     "--changes",
                                     Path("changes.txt").string()};
    args.insert(args.end(), further.begin(), further.end());
    return args;
  }
};

TEST_F(BatchChanges, EveryRunMakesTheChangesAndItsRowTellsHowItRecovered) {
  const Outcome outcome =
      RunCaptured(Study(kWallAwayAndBack, {"--colony", "rule", "--colony", "tau:change=tau",
                                           "--csv", Path("s.csv").string()}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto rows = Rows(FileText(Path("s.csv")));
  // Two colonies with three runs each give six rows.
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.at("kolonie") + " " + row.at("seminko"));
    EXPECT_EQ(row.at("zmena1_cyklus"), "3");
    EXPECT_EQ(row.at("zmena2_cyklus"), "6");
    EXPECT_NEAR(Number(row.at("zmena1_pred")), kOverTheWall, 1e-4) << "the one route before";
    // With the wall gone the route is straight, from 1,5 to 19,5, so its length is 19 - 1 = 18.
    EXPECT_EQ(Number(row.at("zmena1_optimum")), 18);
    EXPECT_NEAR(Number(row.at("zmena2_optimum")), kOverTheWall, 1e-4);
    EXPECT_EQ(row.at("zmena2_optimum"), row.at("optimum")) << "the scene as it began";
    // The walk over the wall's corners goes with the wall, the straight one with its return.
    EXPECT_GE(Number(row.at("zmena1_po")), 18);
    EXPECT_NEAR(Number(row.at("zmena2_po")), kOverTheWall, 1e-4);
    // The colony is back at the optimum in the first cycle after the wall returns.
    EXPECT_EQ(row.at("zmena2_zotaveni"), "1");
    const std::string recovery = row.at("zmena1_zotaveni");
    // Recovery from the first change may be missing. If present it lies within 1 to 3, as only
    // cycles 4, 5 and 6 run before the next change.
    if (!recovery.empty()) {
      EXPECT_GE(Number(recovery), 1);
      EXPECT_LE(Number(recovery), 3);
    }
    EXPECT_NEAR(Number(row.at("delka")), kOverTheWall, 1e-4);
  }
  // The two positions agree when the first line break is directly followed by the row 1,2,rule,
  // which also ties the first row to seed 2 and to the first colony on the command line.
  EXPECT_EQ(FileText(Path("s.csv")).find("\r\n1,2,rule,"), FileText(Path("s.csv")).find("\r\n"));
  EXPECT_NE(outcome.out.find("Zotavení po změnách (do 1 % optima změněné scény):\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("tau          1  2 (cyklus 6)     3  100.0 % (43.9–100.0)"),
            std::string::npos)
      << outcome.out;
  EXPECT_FALSE(fs::exists(Path("out") / "Reseni")) << "runs with changes record nothing";
}

TEST_F(BatchChanges, AScheduleThatCannotBeMadeIsRefusedBeforeTheFirstRun) {
  struct Case {
    const char* name;
    const char* schedule;
    std::vector<std::string> further;
    const char* message;  ///< a part of what err says
  };
  // Changes are checked in order against the scene that the earlier ones leave. The goal 10 9
  // clashes only because the move raised the wall's top from 8 to 9, and the second removal fails
  // because the first left no obstacle. The rho case depends on the colony: it is refused for one
  // with max-min bounds.
  const Case cases[] = {
      {"a box over the start",
       "antpath-changes 1\n2 add 0 4 2 6\n",
       {},
       "changes.txt, změna 1 v cyklu 2: Startovní nebo cílový bod nesmí být uvnitř přákážky"},
      {"the goal moved into the wall after it moved",
       "antpath-changes 1\n2 move 1 9 0 11 9\n"
       "3 goal 10 9\n",
       {},
       "změna 2 v cyklu 3: Startovní nebo cílový bod nesmí být uvnitř přákážky"},
      {"a box that the schedule removed",
       "antpath-changes 1\n2 remove 1\n4 remove 1\n",
       {},
       "změna 2 v cyklu 4: Překážka 1 neexistuje, model má 0 překážek"},
      {"a line the file does not hold",
       "antpath-changes 1\n2 grow 1\n",
       {},
       "řádek 2 '2 grow 1': neznámá změna 'grow'"},
      {"rho 1 for a colony of max-min bounds",
       "antpath-changes 1\n2 rho 1\n",
       {"--colony", "shortest"},
       "změna 1 v cyklu 2: Meze max-min potřebují odpařování, rho pod 1"},
      {"records asked for",
       kWallAwayAndBack,
       {"--records", "all"},
       "Běhy se změnami (--changes) se nezaznamenávají"},
      {"a map of the median run",
       kWallAwayAndBack,
       {"--pheromone-map", "m.png"},
       "Volba --changes se nedá spojit s --pheromone-map ani --animation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunCaptured(Study(c.schedule, c.further));
    EXPECT_EQ(outcome.status, 2);
    // Only a part is compared, since the full text can include the temporary folder's path.
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    // Empty output shows that the refusal came before any run had reported.
    EXPECT_EQ(outcome.out, "");
  }
}

}  // namespace

}  // namespace antpath

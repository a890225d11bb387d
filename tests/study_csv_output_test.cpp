/*
 * Compares the CSV texts of results and traces with rows written out by hand, so a changed column,
 * digit or line end fails. Two hand-made runs, one that found a way and one that did not, go
 * through ResultsCsv and TraceCsv, with and without colonies. Settings() supplies the columns that
 * describe the study, the same on each row but for a colony's keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locale.h"
#include "seams.h"
#include "study/outputs/csv_output.h"
#include "study/run/search_setup.h"

namespace antpath {

namespace {

constexpr const char* kHeader =
    "beh,seminko,strategie,alfa,beta,mravenci,nalezeno,delka,kroky,cykly,cas_ms,optimum,"
    "odchylka_pct,prvni_dosazeni,cyklus_nejlepsi,otisk_modelu,start_x,start_y,cil_x,cil_y,robot,"
    "viditelnost,odparovani,limit_cyklu,limit_dosazeni,limit_ms\r\n";
/// The settings of the study of Settings(), FNV-1a of "20 20 4 4 8 12" first.
constexpr const char* kSettings = ",51a5280716c9e1ba,1,1,19,19,0.5,rectangle,1,100,,";

/// The settings of a study of 100 cycles from (1, 1) to (19, 19) on a 20 x 20 area with one
/// obstacle, robot 0.5.
StudySettings Settings(const std::vector<StudyColony>& colonies = {}) {
  // Held until the function returns, so the option texts, such as the robot's 0.5, are read under
  // this locale and not the machine's.
  const ScopedLocale point{{".", ",", "d.M.yyyy"}};
  tYard model(20, 20);
  model.AddBlock(4, 4, 8, 12);
  StudyOptions options;
  options.startX = options.startY = "1";
  options.goalX = options.goalY = "19";
  options.robot = "0.5";
  options.cycles = "100";
  return StudySettings(model, InputsFor(options, "1"), Visibility::kRectangle, colonies);
}

RunResult FoundRun() {
  RunResult result;
  result.run = 2;
  result.seed = 41;
  result.strategy = 3;
  result.alpha = 0.5f;
  result.beta = 2;
  result.ants = 15;
  result.found = true;
  result.bestLength = 25;
  result.steps = 4;
  result.cycles = 100;
  result.timeMs = 812;
  result.firstArrivalCycle = 1;
  result.bestCycle = 37;
  result.bestAfterCycle = {std::nullopt, 30.5f, 25};
  return result;
}

// The length of 500 and the -1 steps are set although nothing was found; the row must leave both
// fields empty and not print them. The unset seed is written as hodiny.
RunResult NotFoundRun() {
  RunResult result;
  result.run = 1;
  result.strategy = 5;
  result.alpha = 3;
  result.beta = 1.25f;
  result.ants = 300;
  result.bestLength = 500;
  result.steps = -1;
  result.cycles = 1;
  result.timeMs = 15001;
  result.bestAfterCycle = {std::nullopt};
  return result;
}

TEST(StudyCsv, RowsInTheColumnOrderWithEmptyFieldsForWhatDoesNotExist) {
  // Gap: (25 - 20) / 20 = 25 percent.
  EXPECT_EQ(ResultsCsv({FoundRun(), NotFoundRun()}, 20.0, Settings()),
            std::string(kHeader) + "2,41,3,0.5,2,15,1,25,4,100,812,20,25.000,1,37" + kSettings +
                "\r\n1,hodiny,5,3,1.25,300,0,,,1,15001,20,,," + kSettings + "\r\n");
}

// A gap needs an optimum to be measured from, so both fields go empty while the length found
// stays.
TEST(StudyCsv, UnreachableGoalLeavesOptimumAndGapEmpty) {
  EXPECT_EQ(ResultsCsv({FoundRun()}, std::nullopt, Settings()),
            std::string(kHeader) + "2,41,3,0.5,2,15,1,25,4,100,812,,,1,37" + kSettings + "\r\n");
}

// The length is written with as few digits as bring the same float back, 29.26041, while the
// optimum, a double, needs 29.26041030883789.
TEST(StudyCsv, LengthsKeepEveryDigitOfTheirFloatAndTheOptimumOfItsDouble) {
  RunResult result = FoundRun();
  result.bestLength = 29.26041f;
  const std::string csv = ResultsCsv({result}, 29.26041030883789, Settings());
  EXPECT_NE(csv.find(",1,29.26041,4,100,812,29.26041030883789,"), std::string::npos) << csv;
}

TEST(StudyCsv, TraceHasALinePerCycleOfEveryRun) {
  // The lines follow the entries of bestAfterCycle and not the cycles field: run 2 claims 100
  // cycles but has three entries, hence three lines. A cycle without a length yet leaves its last
  // field empty.
  EXPECT_EQ(TraceCsv({FoundRun(), NotFoundRun()}),
            "beh,seminko,strategie,cyklus,delka\r\n"
            "2,41,3,1,\r\n"
            "2,41,3,2,30.5\r\n"
            "2,41,3,3,25\r\n"
            "1,hodiny,5,1,\r\n");
}

TEST(StudyCsv, RunsOfColoniesNameTheirColonyAfterTheSeed) {
  RunResult found = FoundRun(), notFound = NotFoundRun();
  found.colony = "shortest";
  notFound.colony = "rule";
  // The colonies are given in the other order than the runs, so a row has to find its keys by its
  // colony's name and not by position.
  const StudySettings settings = Settings({ParseColony("rule"), ParseColony("shortest")});
  EXPECT_EQ(
      ResultsCsv({found, notFound}, 20.0, settings),
      "beh,seminko,kolonie,strategie,alfa,beta,mravenci,nalezeno,delka,kroky,cykly,cas_ms,"
      "optimum,odchylka_pct,prvni_dosazeni,cyklus_nejlepsi,otisk_modelu,start_x,start_y,"
      "cil_x,cil_y,robot,viditelnost,odparovani,limit_cyklu,limit_dosazeni,limit_ms,"
      "klice_kolonie\r\n"
      "2,41,shortest,3,0.5,2,15,1,25,4,100,812,20,25.000,1,37" +
          std::string(kSettings) +
          ",deposit=best-so-far rho=0.97 bounds=max-min min-ratio=0.01 heuristic=goal "
          "walk=all deadend=learn q0=0.85 local=shortcut+replace restart=10 restart-share=0.3\r\n"
          "1,hodiny,rule,5,3,1.25,300,0,,,1,15001,20,,," +
          kSettings +
          ",deposit=arrivals rho=1 bounds=none min-ratio=0.01 heuristic=edge "
          "walk=first-arrival deadend=end q0=0 local=none restart=0 restart-share=1\r\n");
  // The trace names the colony as well but does not carry its keys.
  EXPECT_EQ(TraceCsv({found}),
            "beh,seminko,kolonie,strategie,cyklus,delka\r\n"
            "2,41,shortest,3,1,\r\n"
            "2,41,shortest,3,2,30.5\r\n"
            "2,41,shortest,3,3,25\r\n");
}

}  // namespace

}  // namespace antpath

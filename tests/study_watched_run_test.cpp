/*
 * Holds a run watched cycle by cycle against the study's run of the same inputs, strategy, colony
 * and seed. One test lets RunStudy write its CSV file and compares each row with the row made from
 * a watched run's result. Another looks at the ants, the best walk, the pheromone and the restarts
 * after each cycle, and the last replays the recorded ant steps beside a second run that records
 * none. All of them are repeated for each entry of kCases and take their options from the fixture,
 * which puts the output into a temporary folder.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "files/model_store.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "seams.h"
#include "search/yard.h"
#include "study/outputs/csv_output.h"
#include "study/run/colony_option.h"
#include "study/run/search_setup.h"
#include "study/run/study_run.h"
#include "study/run/study_settings.h"
#include "study/run/watched_run.h"
#include "study/study.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRuns = 3;
// The runs of a strategy take consecutive seeds from here on: with kRuns of 3 they are 7, 8 and 9,
// which gives six rows for the two strategies.
constexpr uint64_t kFirstSeed = 7;

/// The columns of a CSV row a watched run must match, by their header names.
using Row = std::map<std::string, std::string>;

/// The fields of one CSV line, its CR LF or CR left out.
std::vector<std::string> Fields(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  std::vector<std::string> fields;
  std::stringstream text(line);
  for (std::string field; std::getline(text, field, ',');) fields.push_back(field);
  // getline yields no field after a final comma: "a,b," gives only a and b in the loop, and the
  // empty third one is added here. Without it a row with an empty last column would be one field
  // short of its header.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// Pairs fields with header names by position. A line with fewer fields than the header throws from
// at() rather than giving a partial row.
Row RowOf(const std::vector<std::string>& header, const std::string& line) {
  const std::vector<std::string> fields = Fields(line);
  Row row;
  for (size_t i = 0; i < header.size(); ++i) row[header[i]] = fields.at(i);
  return row;
}

/// The rows of a study's CSV by strategy and seed, with the names of its header.
std::map<std::string, Row> RowsByStrategyAndSeed(const fs::path& csv) {
  // Binary mode leaves the line ends as they were written; Fields takes off the CR that getline
  // leaves.
  std::ifstream file(csv, std::ios::binary);
  std::string line;
  std::getline(file, line);
  const std::vector<std::string> header = Fields(line);
  std::map<std::string, Row> rows;
  while (std::getline(file, line)) {
    Row row = RowOf(header, line);
    // The key is strategy and seed, as in "1/7", so the order in which the rows were written does
    // not matter. Two rows with one key would collapse into one, which the test's count of rows
    // would reveal.
    rows[row.at("strategie") + "/" + row.at("seminko")] = row;
  }
  return rows;
}

struct Case {
  const char* name;
  Visibility visibility;
  const char* colony;  ///< a --colony text; none: the system's own colony
};

const Case kCases[] = {
    {"own colony, rectangle", Visibility::kRectangle, nullptr},
    {"own colony, exact", Visibility::kExact, nullptr},
    {"rule, rectangle", Visibility::kRectangle, "rule"},
    {"rule, exact", Visibility::kExact, "rule"},
    {"shortest, rectangle", Visibility::kRectangle, "shortest"},
    {"shortest, exact", Visibility::kExact, "shortest"},
    {"every ant to its end, restarts", Visibility::kRectangle,
     "all:walk=all,restart=3,rho=0.8,deposit=iteration-best"},
    {"stepping back from dead ends", Visibility::kExact, "back:deadend=back"},
};

class WatchedRunIsTheStudysRun : public testing::TestWithParam<Case> {
 protected:
  // A fatal failure here keeps the test body from running without a folder to write to.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  StudyOptions Options() const {
    StudyOptions options;
    options.modelFile = ANTPATH_DENSE_MODEL;
    options.startX = options.startY = "0";
    options.goalX = options.goalY = "100";
    options.robot = "0.5";
    options.cycles = "40";
    options.strategies = {"1", "3"};
    options.runs = kRuns;
    options.seed = kFirstSeed;
    // Several jobs on purpose: the rows must not depend on how the study shares out its runs.
    options.jobs = 3;
    options.visibility = GetParam().visibility;
    // Without a colony text the list stays empty, and the tests take that as the sign to pass a
    // null colony to the watched run.
    if (GetParam().colony != nullptr) options.colonies = {ParseColony(GetParam().colony)};
    options.out = Folder() / "out";
    options.csv = Folder() / "study.csv";
    return options;
  }
  fs::path Folder() const { return folder.path().toStdString(); }

  // Must come before programFolder, whose initialiser calls Folder(). Destruction goes the other
  // way round, so the folder is still there when the scoped settings are undone.
  QTemporaryDir folder;

 private:
  // Fields cuts at every comma, so numbers need a decimal point here: with a decimal comma, one
  // number would fall into two fields.
  const ScopedLocale point{{".", ",", "d.M.yyyy"}};
  const ScopedProgramFolder programFolder{Folder()};
};

TEST_P(WatchedRunIsTheStudysRun, GivesTheRowOfItsSeedCycleByCycle) {
  const StudyOptions options = Options();
  std::optional<CheckedStudy> checked = CheckStudy(options);
  ASSERT_TRUE(checked);
  const std::unique_ptr<tYard> model = LoadModelFile(options.modelFile);
  // Copied because *checked is moved into RunStudy below, while the inputs are still needed for
  // the settings afterwards.
  const std::vector<SearchInputs> inputs = checked->inputs;
  const PreparedStudy study(*model, inputs, options.visibility, BackdropDrawing::kOnRequest);
  std::string errors;
  ASSERT_TRUE(
      RunStudy(options, std::move(*checked),
               {[](std::string_view) {}, [&errors](std::string_view text) { errors += text; }}))
      << errors;
  const StudySettings settings(*model, inputs.front(), options.visibility, options.colonies);
  const std::map<std::string, Row> rows = RowsByStrategyAndSeed(*options.csv);
  // Two strategies with three seeds each must leave six distinct keys; a lost or doubled row
  // changes the count.
  ASSERT_EQ(rows.size(), options.strategies.size() * kRuns);
  const std::vector<std::string> header = Fields(ResultsHeader(!options.colonies.empty()));

  const StudyColony* colony = options.colonies.empty() ? nullptr : &options.colonies.front();
  for (size_t strategy = 0; strategy < options.strategies.size(); ++strategy) {
    for (uint64_t seed = kFirstSeed; seed < kFirstSeed + kRuns; ++seed) {
      const std::string key = options.strategies[strategy] + "/" + std::to_string(seed);
      SCOPED_TRACE("strategy/seed " + key);
      WatchedRun watched(study, strategy, colony, seed);
      // Built anew for each key, so every comparison starts from the seed and not from the state
      // of the run before.
      uint16_t cycles = 0;
      while (watched.Step()) {
        ++cycles;
        // Cycles count from 1: after the first successful Step, Cycle() is 1.
        ASSERT_EQ(watched.Cycle(), cycles);
        ASSERT_EQ(watched.Found(), !watched.BestWalk().empty());
        ASSERT_EQ(watched.AntCount(), 15u);
      }
      // A finished run stays finished: asking again gives false and, as the next check shows, adds
      // no cycle to the result.
      EXPECT_FALSE(watched.Step());
      EXPECT_EQ(watched.Result().bestAfterCycle.size(), cycles);
      // The watched run's result goes through ResultsRow and RowOf like a line of the file, so
      // both sides are compared as text after the same formatting. Here expected comes from the
      // watched run and got from the study's file.
      Row expected = RowOf(header, ResultsRow(watched.Result(), study.Optimum(),
                                              settings.Fields(watched.Result().colony)));
      Row got = rows.at(key);
      // These two columns are not part of the match. They are erased from both rows, since one
      // left on a single side would make the maps differ.
      for (Row* row : {&expected, &got}) row->erase("beh"), row->erase("cas_ms");
      EXPECT_EQ(got, expected);
    }
  }
}

/// Every ant of a frame stands where its walk says: on the walk's last node (arrived, stuck, or
/// just restarted from a dead end with an empty walk at the start) or one step beyond it.
void ExpectAntsOnTheirWalks(const WatchedRun& watched) {
  const tYard& graph = watched.Graph();
  // The start and the goal are the last two nodes of the graph: with 10 nodes the start is 8 and
  // the goal 9.
  const uint32_t start = static_cast<uint32_t>(graph.nodeCount - 2);
  const uint32_t goal = static_cast<uint32_t>(graph.nodeCount - 1);
  for (size_t k = 0; k < watched.AntCount(); ++k) {
    const AntPlace ant = watched.Ant(k);
    if (ant.walk.empty()) {
      EXPECT_EQ(ant.node, start);
      continue;
    }
    EXPECT_EQ(ant.walk.front(), start);
    // Checked in both directions: an arrived ant's walk ends at the goal, and a walk that ends
    // there belongs to an arrived ant.
    EXPECT_EQ(ant.arrived, ant.walk.back() == goal);
    if (ant.arrived || ant.stuck) {
      EXPECT_EQ(ant.node, ant.walk.back());
    }
  }
}

/// The best walk so far is one walk: from the start through neighbours to the goal, each node
/// once.
void ExpectOneWalkFromStartToGoal(const WatchedRun& watched) {
  const std::vector<uint32_t>& walk = watched.BestWalk();
  const tYard& graph = watched.Graph();
  // Fatal, because front() and back() below need a walk that is not empty. It leaves this helper
  // only, and the calling test goes on.
  ASSERT_GE(walk.size(), 2u);
  EXPECT_EQ(walk.front(), graph.nodeCount - 2);
  EXPECT_EQ(walk.back(), graph.nodeCount - 1);
  // A set drops repeats, so it is smaller than the walk as soon as one node occurs twice.
  EXPECT_EQ(std::set<uint32_t>(walk.begin(), walk.end()).size(), walk.size()) << "a node twice";
  for (size_t i = 1; i < walk.size(); ++i) {
    const std::vector<uint32_t>& next = graph.neighbours[walk[i - 1]];
    EXPECT_NE(std::find(next.begin(), next.end(), walk[i]), next.end())
        << walk[i - 1] << " - " << walk[i] << " is no edge";
  }
}

TEST_P(WatchedRunIsTheStudysRun, ShowsItsAntsBestWalkRestartsAndPheromone) {
  const StudyOptions options = Options();
  const std::unique_ptr<tYard> model = LoadModelFile(options.modelFile);
  const std::optional<CheckedStudy> checked = CheckStudy(options);
  ASSERT_TRUE(checked);
  const PreparedStudy study(*model, checked->inputs, options.visibility,
                            BackdropDrawing::kOnRequest);
  const StudyColony* colony = options.colonies.empty() ? nullptr : &options.colonies.front();
  WatchedRun watched(study, 0, colony, kFirstSeed);
  // Added up over all cycles, so an ant stuck in two cycles counts twice; only zero or more than
  // zero matters at the end.
  size_t stuck = 0;
  uint32_t restarts = 0, restartsSeen = 0;
  while (watched.Step()) {
    ExpectAntsOnTheirWalks(watched);
    if (watched.Found()) ExpectOneWalkFromStartToGoal(watched);
    for (size_t k = 0; k < watched.AntCount(); ++k) stuck += watched.Ant(k).stuck ? 1 : 0;
    // One pheromone value for each edge slot of the prepared graph, after every cycle.
    ASSERT_EQ(watched.Pheromone().size(), study.Prepared().Edges()->SlotCount());
    // The checks below are for cycles that restarted the colony, which shows as a change in the
    // count since the cycle before.
    if (watched.Restarts() == restarts) continue;
    // A full restart ends its cycle: every edge holds the pheromone of a fresh colony.
    ++restartsSeen;
    restarts = watched.Restarts();
    const std::set<float> values(watched.Pheromone().begin(), watched.Pheromone().end());
    if (colony->variant.restartShare == 1) {
      EXPECT_EQ(values.size(), 1u);
    }
  }
  // Only an ant that walks on after the first arrival stands at a dead end; on the dense scene
  // the plain heuristic leads some there within 40 cycles, the goal's seldom.
  const bool walksAll = colony != nullptr && colony->variant.walk == WalkRule::kAll;
  // Three outcomes: colonies that do not walk all their ants to the end must have none stuck,
  // those that do and use the edge heuristic must have some, and for those with another heuristic
  // nothing is claimed.
  if (!walksAll) {
    EXPECT_EQ(stuck, 0u);
  } else if (colony->variant.heuristic == Heuristic::kEdge) {
    EXPECT_GT(stuck, 0u);
  }
  // Works both ways: a colony with restartAfter set must restart at least once within the 40
  // cycles, and the others not at all.
  EXPECT_EQ(restartsSeen > 0, colony != nullptr && colony->variant.restartAfter > 0);
}

/// The ants of the replayed steps stand where the cycle left the colony's ants, with the walks
/// its deposit and its best walk take, the local searches' results included.
void ExpectReplayEndsAsTheCycle(const WatchedRun& watched) {
  // Needs a run on which KeepSteps was called before the cycle. The replay gets only the steps,
  // the number of ants and the start node, so whatever else it ends with must follow from the
  // steps.
  const std::vector<ReplayedAnt> replayed =
      ReplaySteps(watched.Steps()->Steps(), watched.AntCount(),
                  static_cast<uint32_t>(watched.Graph().nodeCount - 2));
  for (size_t k = 0; k < watched.AntCount(); ++k) {
    SCOPED_TRACE("ant " + std::to_string(k));
    const AntPlace ant = watched.Ant(k);
    EXPECT_EQ(replayed[k].node, ant.node);
    EXPECT_EQ(replayed[k].walk, std::vector<uint32_t>(ant.walk.begin(), ant.walk.end()));
    EXPECT_EQ(replayed[k].arrived, ant.arrived);
    EXPECT_EQ(replayed[k].stuck, ant.stuck);
  }
}

TEST_P(WatchedRunIsTheStudysRun, KeepsAntStepsThatEndWhereItsCyclesEndWithTheSameResults) {
  const StudyOptions options = Options();
  const std::unique_ptr<tYard> model = LoadModelFile(options.modelFile);
  const std::optional<CheckedStudy> checked = CheckStudy(options);
  ASSERT_TRUE(checked);
  const PreparedStudy study(*model, checked->inputs, options.visibility,
                            BackdropDrawing::kOnRequest);
  const StudyColony* colony = options.colonies.empty() ? nullptr : &options.colonies.front();
  // Index 1 is the second strategy, "3"; the test of ants and restarts takes index 0. Both runs
  // share the seed, so any difference between them comes from keeping the steps.
  WatchedRun plain(study, 1, colony, kFirstSeed);
  WatchedRun stepped(study, 1, colony, kFirstSeed);
  stepped.KeepSteps();
  const tYard& graph = stepped.Graph();
  const bool searched =
      colony != nullptr && (colony->variant.shortcut || colony->variant.replaceNodes);
  std::set<StepKind> kinds;
  while (stepped.Step()) {
    SCOPED_TRACE("cycle " + std::to_string(stepped.Cycle()));
    ASSERT_TRUE(plain.Step());
    // Compared for exact equality after each cycle: if recording disturbed the search, the first
    // cycle to differ would be named here.
    ASSERT_EQ(stepped.Pheromone(), plain.Pheromone());
    ExpectReplayEndsAsTheCycle(stepped);
    for (const AntStep& step : stepped.Steps()->Steps()) {
      kinds.insert(step.kind);
      // Only these two kinds are moves from a node to a neighbour, so only they are looked up
      // among the edges.
      if (step.kind != StepKind::kStep && step.kind != StepKind::kStepBack) continue;
      const std::vector<uint32_t>& next = graph.neighbours[step.from];
      EXPECT_NE(std::find(next.begin(), next.end(), step.to), next.end())
          << step.from << " - " << step.to << " is no edge";
    }
  }
  // The loop ends when stepped has no more cycles, before plain is asked again. This call shows
  // that plain ends after the same number.
  EXPECT_FALSE(plain.Step());
  EXPECT_EQ(stepped.Result().bestAfterCycle, plain.Result().bestAfterCycle);
  EXPECT_EQ(stepped.Result().antSteps, plain.Result().antSteps);
  EXPECT_TRUE(kinds.contains(StepKind::kStep));
  EXPECT_TRUE(kinds.contains(StepKind::kArrival));
  const bool stepsBack = colony != nullptr && colony->variant.deadEnd == DeadEnd::kBack;
  // Equality instead of a plain expectation: the kind must turn up for colonies that step back and
  // must be absent for the rest.
  EXPECT_EQ(kinds.contains(StepKind::kStepBack), stepsBack);
  EXPECT_EQ(kinds.contains(StepKind::kShortened), searched);
}

INSTANTIATE_TEST_SUITE_P(Colonies, WatchedRunIsTheStudysRun, testing::ValuesIn(kCases),
                         ByCaseName());

}  // namespace

}  // namespace antpath

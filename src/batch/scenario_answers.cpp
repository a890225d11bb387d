/*
 * Answers the problems of a scenario on their maps and formats the answers as CSV rows and as a
 * table by bucket. AnswerScenario works in passes over the problems: it reads each named map once,
 * checks each problem against its grid, builds one index per map, and only then runs the queries.
 * The passes share a table of maps keyed by the name the problems use. Refusals met on the way
 * carry the scenario file and the line of the problem concerned. The formatting functions work
 * from the finished answers alone.
 */
#include "batch/scenario_answers.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "files/map_scene.h"
#include "files/moving_ai_map.h"
#include "platform/app_error.h"
#include "platform/number_text.h"
#include "search/optimum_index.h"
#include "search/yard.h"
#include "study/run/figures.h"
#include "study/statistics/statistics.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// A map of the scenario, read once, and the graph of its corners for the robot of the problems.
struct ScenarioMap {
  CellGrid grid;
  // Null until the problems have passed their checks; AnswerScenario fills it before the first
  // query.
  std::unique_ptr<OptimumIndex> index;
};

// The folder of the scenario joined with the map's name: "sets/a.scen" naming "m.map" gives
// "sets/m.map". A scenario given without a folder has an empty parent path, so its map is looked
// up in the working directory.
fs::path MapBeside(const fs::path& scenario, const ScenarioProblem& problem) {
  return scenario.parent_path() / problem.map;
}

// Being noreturn lets ReadGrid and IndexOf end in a handler without returning a value.
[[noreturn]] void RefuseAt(const fs::path& scenario, const ScenarioProblem& problem,
                           const std::string& what) {
  throw AppError("Scénář " + scenario.string() + ", řádek " + FormatWhole(problem.line) + ": " +
                 what);
}

// Rewraps the reader's error so that it also names the line of the problem through which the map
// was first needed.
CellGrid ReadGrid(const fs::path& scenario, const ScenarioProblem& problem) {
  try {
    return ReadMovingAiMap(MapBeside(scenario, problem));
  } catch (const AppError& error) {
    RefuseAt(scenario, problem, "mapu " + problem.map + " nelze použít: " + error.what());
  }
}

std::unique_ptr<OptimumIndex> IndexOf(const fs::path& scenario, const ScenarioProblem& problem,
                                      const CellGrid& grid) {
  try {
    const std::unique_ptr<tYard> yard =
        YardOfScene(SceneOfCells(grid), MapBeside(scenario, problem).string());
    // The margin and the visibility rule must be set before the index is constructed from the
    // yard, since the graph is built for them. The yard itself is gone once this function returns.
    yard->robotMargin = kScenarioRobot;
    yard->visibility = Visibility::kExact;
    return std::make_unique<OptimumIndex>(*yard);
  } catch (const AppError& error) {
    RefuseAt(scenario, problem, "mapu " + problem.map + " nelze použít: " + error.what());
  }
}

void CheckProblem(const fs::path& scenario, const ScenarioProblem& problem, const CellGrid& grid) {
  // The size is compared before the cells are looked up, because the coordinates of a problem made
  // for another size mean nothing on this grid.
  if (problem.width != grid.width || problem.height != grid.height)
    RefuseAt(scenario, problem,
             "úloha je pro mapu " + FormatWhole(problem.width) + " x " +
                 FormatWhole(problem.height) + ", mapa " + problem.map + " má " +
                 FormatWhole(grid.width) + " x " + FormatWhole(grid.height));
  // The start is tested before the goal, so when both are blocked the message names the start.
  for (const auto& [name, x, y] : {std::tuple{"start", problem.startX, problem.startY},
                                   std::tuple{"cíl", problem.goalX, problem.goalY}})
    if (grid.Blocked(x, y))
      RefuseAt(scenario, problem,
               std::string(name) + " " + FormatWhole(x) + "," + FormatWhole(y) +
                   " leží na blokované buňce mapy " + problem.map);
}

ScenarioAnswer Answer(const ScenarioProblem& problem, ScenarioMap& map) {
  const ScenePoint start = PointOfCell(map.grid, problem.startX, problem.startY);
  const ScenePoint goal = PointOfCell(map.grid, problem.goalX, problem.goalY);
  // The clock starts after the cells are converted to scene points and stops before the answer is
  // assembled, so the time covers the query alone.
  const auto began = std::chrono::steady_clock::now();
  const std::optional<Optimum> optimum = map.index->Shortest(start.x, start.y, goal.x, goal.y);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
  ScenarioAnswer answer{problem, std::nullopt, took.count()};
  // The index measures in scene units. With the 2 units per cell that the usage text gives, a walk
  // of 10 units is stored as 5 cells, comparable with the scenario's own optimum.
  if (optimum) answer.length = optimum->length / kUnitsPerCell;
  return answer;
}

// None without a walk or without a positive optimum in the scenario, which also keeps out a
// division by zero and, through the negated comparison, a NaN. A walk of 9.5 against an optimum of
// 10 gives 0.95.
std::optional<double> RatioOf(const ScenarioAnswer& answer) {
  if (!answer.length || !(answer.problem.optimalLength > 0)) return std::nullopt;
  return *answer.length / answer.problem.optimalLength;
}

// The min keeps the unsigned subtraction from wrapping: "12" in width 7 gets five spaces, while a
// text wider than the column gets none and is not cut. Widths count bytes.
std::string PaddedLeft(const std::string& text, size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

// A dash stands in the table where there is no median, as when no problem of a bucket has a walk.
std::string MedianText(std::vector<double> values, int decimals, const std::string& separator) {
  const std::optional<double> median = Median(std::move(values));
  return median ? FixedText(*median, decimals, separator) : "-";
}

}  // namespace

std::vector<ScenarioAnswer> AnswerScenario(const fs::path& scenario,
                                           const std::vector<ScenarioProblem>& problems) {
  std::map<std::string, ScenarioMap> maps;
  // The lookup comes before emplace because its arguments are evaluated first: without it the map
  // file would be read again for each further problem that names it.
  for (const ScenarioProblem& problem : problems)
    if (!maps.count(problem.map))
      maps.emplace(problem.map, ScenarioMap{ReadGrid(scenario, problem), nullptr});
  for (const ScenarioProblem& problem : problems)
    CheckProblem(scenario, problem, maps.at(problem.map).grid);
  // A problem that fails its check is refused before any graph, the longest part, is built.
  for (const ScenarioProblem& problem : problems) {
    ScenarioMap& map = maps.at(problem.map);
    // Built by the first problem that names the map, so a refusal here gives that problem's line.
    if (!map.index) map.index = IndexOf(scenario, problem, map.grid);
  }
  std::vector<ScenarioAnswer> answers;
  for (const ScenarioProblem& problem : problems)
    answers.push_back(Answer(problem, maps.at(problem.map)));
  return answers;
}

std::vector<fs::path> MapsOfScenario(const fs::path& scenario,
                                     const std::vector<ScenarioProblem>& problems) {
  std::vector<fs::path> files;
  for (const ScenarioProblem& problem : problems) {
    const fs::path file = MapBeside(scenario, problem);
    // The linear search keeps the files in the order in which the problems first mention them.
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

// The nine names must stay in the order in which ScenarioCsvRows writes its fields.
std::string ScenarioCsvHeader() {
  return "skupina,start_x,start_y,cil_x,cil_y,optimum_scenare,optimum,cas_ms,pomer\r\n";
}

std::string ScenarioCsvRows(const std::vector<ScenarioAnswer>& answers) {
  std::string rows;
  for (const ScenarioAnswer& answer : answers) {
    const ScenarioProblem& problem = answer.problem;
    const std::optional<double> ratio = RatioOf(answer);
    for (const int whole :
         {problem.bucket, problem.startX, problem.startY, problem.goalX, problem.goalY})
      rows += FormatWhole(whole) + ",";
    // An absent length or ratio leaves its field empty but keeps the commas, so the columns stay
    // aligned: a problem with optimum 6.25, no walk and 0.5 ms ends its row in "6.25,,0.5,".
    rows += ShortestText(problem.optimalLength) + "," +
            (answer.length ? ShortestText(*answer.length) : "") + "," +
            ShortestText(answer.milliseconds) + "," + (ratio ? ShortestText(*ratio) : "") + "\r\n";
  }
  return rows;
}

std::string ScenarioTable(const std::vector<ScenarioAnswer>& answers,
                          const std::string& decimalSeparator) {
  // The ordered map lists the buckets by ascending number. It holds pointers into answers, which
  // outlive it.
  std::map<int, std::vector<const ScenarioAnswer*>> buckets;
  for (const ScenarioAnswer& answer : answers) buckets[answer.problem.bucket].push_back(&answer);
  std::string table =
      "skupina  úloh  medián optima  medián poměru  medián času ms  nejdelší čas ms\n";
  for (const auto& [bucket, members] : buckets) {
    std::vector<double> lengths, ratios, times;
    for (const ScenarioAnswer* answer : members) {
      // Problems without a walk are left out of the lengths and ratios but still count in the
      // number of problems and in the times, so the medians of one row can rest on different
      // counts.
      if (answer->length) lengths.push_back(*answer->length);
      if (const std::optional<double> ratio = RatioOf(*answer)) ratios.push_back(*ratio);
      times.push_back(answer->milliseconds);
    }
    // The widths 7, 6, 15, 15, 16 and 17 match the headings with the two spaces before them, 76
    // columns in all; a changed heading needs its width changed too. The largest time can be
    // dereferenced because a bucket exists only once it has a member.
    table +=
        PaddedLeft(FormatWhole(bucket), 7) +
        PaddedLeft(FormatWhole(static_cast<int64_t>(members.size())), 6) +
        PaddedLeft(MedianText(lengths, 3, decimalSeparator), 15) +
        PaddedLeft(MedianText(ratios, 4, decimalSeparator), 15) +
        PaddedLeft(MedianText(times, 3, decimalSeparator), 16) +
        PaddedLeft(FixedText(*std::max_element(times.begin(), times.end()), 3, decimalSeparator),
                   17) +
        "\n";
  }
  return table;
}

}  // namespace antpath

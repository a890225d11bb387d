#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/moving_ai_scenario.h"

namespace antpath {

/// The robot of a scenario's problems, in scene units: half a cell on every side, a square robot
/// the size of a cell, which passes every corridor one cell wide and no gap between two blocked
/// cells that touch at a corner, as the octile walk does not. The octile walk keeps at least that
/// far from every blocked cell, so no shortest walk of the robot is longer.
constexpr float kScenarioRobot = 1.0f;

/// One problem of a scenario answered.
struct ScenarioAnswer {
  ScenarioProblem problem;
  std::optional<double> length;  ///< the shortest walk in cells of the map; none without a walk
  double milliseconds = 0;       ///< the time of the query alone, not of reading the map
};

/// Answers every problem of the scenario file in its order: the shortest walk of a robot of
/// kScenarioRobot between the centres of the start's and the goal's cells under the exact rule,
/// on the map the problem names, found beside the scenario file: the graph of a map's corners
/// (OptimumIndex) is built once, before the first query, and asked for every problem on it. Refused
/// with an AppError naming the scenario file and the line: a map that cannot be read, a problem for
/// a map of another size, a start or goal on a blocked cell.
std::vector<ScenarioAnswer> AnswerScenario(const std::filesystem::path& scenario,
                                           const std::vector<ScenarioProblem>& problems);

/// The maps the problems name, beside the scenario file, each once.
std::vector<std::filesystem::path> MapsOfScenario(const std::filesystem::path& scenario,
                                                  const std::vector<ScenarioProblem>& problems);

/// The header of the CSV of the answers, CR LF ended.
std::string ScenarioCsvHeader();
/// The CSV's rows of the answers: bucket, start x, y, goal x, y as the scenario gives them, the
/// scenario's optimal length, the answer's length (empty without a walk) and its time in ms,
/// then the ratio of the two lengths (empty without either).
std::string ScenarioCsvRows(const std::vector<ScenarioAnswer>& answers);

/// The table of the answers by bucket, lines of at most 80 columns ending in LF: count, median
/// length, median ratio to the scenario's optimal length, median and worst time.
std::string ScenarioTable(const std::vector<ScenarioAnswer>& answers,
                          const std::string& decimalSeparator);

}  // namespace antpath

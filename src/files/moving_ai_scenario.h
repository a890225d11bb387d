#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace antpath {

/// One problem of a scenario: cells of the map, row 0 at the top; the optimal length is octile.
struct ScenarioProblem {
  int bucket = 0;
  std::string map;
  int width = 0, height = 0;
  int startX = 0, startY = 0, goalX = 0, goalY = 0;
  double optimalLength = 0;
  int line = 0;  ///< of the scenario file, counted from 1
};

/// A scenario of the Moving AI benchmarks (.scen): the line `version 1` (or `version 1.0`),
/// then one problem a line of nine fields between tabs or spaces: bucket, map, width, height,
/// start x, y, goal x, y, optimal length (decimal point). Empty lines are ignored. Refused with
/// an AppError naming the file and the line: another first line, a line of another field count,
/// a whole number that is no whole number from 0 to kMaxMapSide (1 for sizes), a cell outside its
/// width and height, a length that is no number, a file over kScenarioFileLimit bytes.
std::vector<ScenarioProblem> ReadScenario(const std::filesystem::path& file);

/// The same reading of a scenario file's text; `file` names it in the messages.
std::vector<ScenarioProblem> ScenarioOf(std::string_view text, const std::string& file);

}  // namespace antpath

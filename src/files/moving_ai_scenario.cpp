/*
 * Reads a list of path problems, one ScenarioProblem for each line that has fields, in the order
 * of the file. After the version line is checked, each line is split and handed on with a LineOf,
 * which carries the file's name and the line number down to the checks of single values. The map's
 * name is kept as text; no map is opened or compared here. One bad line refuses the whole
 * scenario.
 */
#include "files/moving_ai_scenario.h"

#include <optional>

#include "files/bounded_file.h"
#include "files/map_limits.h"
#include "files/text_lines.h"
#include "platform/app_error.h"
#include "platform/number_text.h"

namespace antpath {

namespace {

struct LineOf {
  const std::string& file;
  int line;

  [[noreturn]] void Refuse(const std::string& what) const {
    throw AppError("Scénář " + file + ", řádek " + FormatWhole(line) + ": " + what);
  }

  // Accepts low to kMaxMapSide, both included; the same upper limit serves the group number as
  // well as sizes and coordinates.
  int Whole(std::string_view text, const char* name, int low) const {
    const std::optional<int32_t> value = ParseInteger(text);
    if (!value || *value < low || *value > kMaxMapSide)
      Refuse(std::string(name) + " musí být celé číslo od " + FormatWhole(low) + " do " +
             FormatWhole(kMaxMapSide) + ", ne '" + std::string(text) + "'");
    return *value;
  }
};

// Only the upper edge needs a test, since Whole has already refused negative coordinates: on a map
// 10 wide, x 9 passes and x 10 is refused.
void CheckCell(const LineOf& at, const ScenarioProblem& problem, int x, int y, const char* name) {
  if (x >= problem.width || y >= problem.height)
    at.Refuse(std::string(name) + " " + FormatWhole(x) + "," + FormatWhole(y) + " leží mimo mapu " +
              FormatWhole(problem.width) + " x " + FormatWhole(problem.height));
}

ScenarioProblem ProblemOf(const LineOf& at, const std::vector<std::string_view>& fields) {
  // The fixed indexes 0 to 8 below rely on this count.
  if (fields.size() != 9)
    at.Refuse("čekáno 9 polí (skupina, mapa, šířka, výška, start x y, cíl x y, délka), ne " +
              FormatWhole(static_cast<int64_t>(fields.size())));
  ScenarioProblem problem;
  problem.bucket = at.Whole(fields[0], "skupina", 0);
  // Copied, because the field is a view into the file's text, which is gone once ReadScenario
  // returns.
  problem.map = std::string(fields[1]);
  problem.width = at.Whole(fields[2], "šířka", 1);
  problem.height = at.Whole(fields[3], "výška", 1);
  problem.startX = at.Whole(fields[4], "start x", 0);
  problem.startY = at.Whole(fields[5], "start y", 0);
  problem.goalX = at.Whole(fields[6], "cíl x", 0);
  problem.goalY = at.Whole(fields[7], "cíl y", 0);
  CheckCell(at, problem, problem.startX, problem.startY, "start");
  CheckCell(at, problem, problem.goalX, problem.goalY, "cíl");
  const std::optional<double> length = ParseReal(fields[8], ".");
  if (!length || *length < 0)
    at.Refuse("délka musí být nezáporné číslo s desetinnou tečkou, ne '" + std::string(fields[8]) +
              "'");
  problem.optimalLength = *length;
  problem.line = at.line;
  return problem;
}

}  // namespace

std::vector<ScenarioProblem> ScenarioOf(std::string_view text, const std::string& file) {
  TextLines lines(text);
  std::string_view line;
  const bool hasFirst = lines.Next(line);
  const std::vector<std::string_view> version = SplitFields(line);
  if (!hasFirst || version.size() != 2 || version[0] != "version" ||
      (version[1] != "1" && version[1] != "1.0"))
    LineOf{file, 1}.Refuse("první řádek musí být 'version 1'");
  std::vector<ScenarioProblem> problems;
  while (lines.Next(line)) {
    const std::vector<std::string_view> fields = SplitFields(line);
    if (!fields.empty()) problems.push_back(ProblemOf(LineOf{file, lines.Number()}, fields));
  }
  return problems;
}

std::vector<ScenarioProblem> ReadScenario(const std::filesystem::path& file) {
  return ScenarioOf(ReadBoundedFile(file, kScenarioFileLimit), file.string());
}

}  // namespace antpath

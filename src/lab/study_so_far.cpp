#include "lab/study_so_far.h"

#include <algorithm>
#include <sstream>

#include "lab/convergence.h"
#include "study/study_report.h"

namespace antpath {

namespace {

/// The cells of one line of the table: its columns lie at least two blanks apart, and no cell
/// holds two blanks in a row.
std::vector<std::string> CellsOf(const std::string& line) {
  std::vector<std::string> cells;
  size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    const size_t gap = line.find("  ", at);
    cells.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
    at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
  }
  return cells;
}

std::string LabelOf(const RunResult& first) {
  const std::string strategy = "strategie " + std::to_string(first.strategy);
  return first.colony.empty() ? strategy : first.colony + ", " + strategy;
}

}  // namespace

StudySoFar::StudySoFar(uint32_t runs, size_t total) : runs(runs), total(total) {}

void StudySoFar::Finished(size_t index, RunResult result) {
  const auto later = std::upper_bound(indices.begin(), indices.end(), index);
  finished.insert(finished.begin() + (later - indices.begin()), std::move(result));
  indices.insert(later, index);
}

std::vector<StudySoFar::Group> StudySoFar::Groups() const {
  std::vector<Group> groups;
  for (size_t first = 0, i = 1; first < indices.size(); ++i) {
    if (i < indices.size() && indices[i] / runs == indices[first] / runs) continue;
    groups.push_back(
        {indices[first] / runs, std::span<const RunResult>(finished).subspan(first, i - first)});
    first = i;
  }
  return groups;
}

std::vector<Curve> StudySoFar::Convergence() const {
  std::vector<Curve> curves;
  for (const Group& group : Groups()) {
    std::vector<const RunResult*> groupRuns;
    for (const RunResult& run : group.runs) groupRuns.push_back(&run);
    CycleSpread spread = BestSpreadPerCycle(groupRuns);
    curves.push_back({QString::fromStdString(LabelOf(group.runs.front())),
                      CurvePlot::Colour(group.index), std::move(spread.median),
                      std::move(spread.lower), std::move(spread.upper)});
  }
  return curves;
}

std::vector<std::vector<std::string>> SummaryCells(std::span<const RunResult> results,
                                                   const std::vector<StudyColony>& colonies,
                                                   std::optional<double> optimum,
                                                   const std::string& decimalSeparator) {
  std::istringstream lines(StudyReport(results, colonies, optimum, decimalSeparator));
  std::vector<std::vector<std::string>> rows;
  std::string line;
  // A line per colony and the optimum's line stand above the table.
  for (size_t above = 0; above <= colonies.size(); ++above) std::getline(lines, line);
  while (std::getline(lines, line)) rows.push_back(CellsOf(line));
  return rows;
}

}  // namespace antpath

/*
 * Builds the table of how runs recovered after each change: for every group and change the cycles
 * to recovery are collected, then reduced to a share, a median and, for later colonies, p-values
 * against the first colony. A run without recovery is carried as infinity throughout, which lets
 * the median and the rank test treat it as slower than any other. The first group sets the
 * reference colony, and the first and last groups together decide whether p-values are shown, so
 * the order of the groups matters.
 */
#include "study/statistics/change_table.h"

#include <cmath>
#include <limits>
#include <optional>

#include "study/statistics/fisher_exact.h"
#include "study/statistics/mann_whitney.h"
#include "study/statistics/statistics.h"
#include "study/statistics/table_text.h"

namespace antpath {

namespace {

using Row = std::vector<std::string>;

/// The cycles to recovery after change k of every run of the group; infinite for a run that did
/// not recover.
std::vector<double> Recoveries(const ChangeGroup& group, size_t k) {
  // One entry per run, in the runs' order. The lookup by k is unchecked, so every run of the group
  // must hold a result for change k.
  std::vector<double> cycles;
  for (const std::vector<ChangeResult>* run : group.runs) {
    const std::optional<uint16_t> recovery = (*run)[k].recovery;
    cycles.push_back(recovery ? *recovery : std::numeric_limits<double>::infinity());
  }
  return cycles;
}

size_t Recovered(const std::vector<double>& cycles) {
  size_t recovered = 0;
  for (const double c : cycles) recovered += c < std::numeric_limits<double>::infinity() ? 1 : 0;
  return recovered;
}

/// The first colony's group of the group's strategy.
const ChangeGroup* FirstColonysGroup(const std::vector<ChangeGroup>& groups,
                                     const ChangeGroup& group) {
  // The result is null when the first colony has no group of this strategy; the p-value cells of
  // the row then hold a dash.
  for (const ChangeGroup& candidate : groups)
    if (candidate.colony == groups.front().colony && candidate.strategy == group.strategy)
      return &candidate;
  return nullptr;
}

// The captions must stay in step with the cells ChangeReport pushes, under the same two
// conditions.
Row Header(bool colonies, bool pValues) {
  Row row;
  if (colonies) row.push_back("Kolonie");
  for (const char* caption :
       {"Strategie", "Změna", "Běhy", "Zotaveno (95 % IS)", "Medián cyklů do zotavení"})
    row.push_back(caption);
  if (pValues)
    for (const char* caption : {"p (MW)", "p (F zotaveno)"}) row.push_back(caption);
  return row;
}

}  // namespace

std::string ChangeReport(const std::vector<ChangeGroup>& groups,
                         std::string_view decimalSeparator) {
  if (groups.empty() || groups.front().runs.empty() || groups.front().runs.front()->empty())
    return "";
  const TableFigures figures(decimalSeparator);
  const bool colonies = !groups.front().colony.empty();
  // Comparing only the two ends is enough when the groups of a colony stand together.
  const bool pValues = groups.back().colony != groups.front().colony;
  std::vector<Row> rows = {Header(colonies, pValues)};
  for (const ChangeGroup& group : groups) {
    const ChangeGroup* first = FirstColonysGroup(groups, group);
    const bool compared = pValues && first != nullptr && group.colony != groups.front().colony;
    // The group's first run sets the number of changes and, below, the cycle printed for each, so
    // the runs of a group must share their changes. Each group needs at least one run.
    for (size_t k = 0; k < group.runs.front()->size(); ++k) {
      const std::vector<double> cycles = Recoveries(group, k);
      const std::optional<double> median = Median(cycles);
      Row row;
      if (colonies) row.push_back(group.colony);
      row.push_back(std::to_string(group.strategy));
      row.push_back(std::to_string(k + 1) + " (cyklus " +
                    std::to_string((*group.runs.front())[k].cycle) + ")");
      row.push_back(std::to_string(cycles.size()));
      row.push_back(figures.ShareWithInterval(Recovered(cycles), cycles.size()));
      // With recoveries after 4 and 7 cycles and one run without, the median is 7.0; with two runs
      // without, the middle pair is 7 and infinity, and the cell reads "nezotaveno".
      row.push_back(!median ? "-" : std::isinf(*median) ? "nezotaveno" : figures.Fixed(*median, 1));
      if (pValues) {
        // Without a comparison the copy of `cycles` only fills the variable; both cells are then
        // dashes and it is not read.
        const std::vector<double> against = compared ? Recoveries(*first, k) : cycles;
        row.push_back(compared ? figures.Probability(MannWhitneyP(against, cycles)) : "-");
        row.push_back(compared
                          ? figures.Probability(FisherExactP(Recovered(against), against.size(),
                                                             Recovered(cycles), cycles.size()))
                          : "-");
      }
      rows.push_back(std::move(row));
    }
  }
  return "Zotavení po změnách (do 1 % optima změněné scény):\n" + TableLines(rows);
}

}  // namespace antpath

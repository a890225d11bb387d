/*
 * Keeps a study's finished runs sorted by index, whatever order they end in, and cuts them into
 * groups with equal index / runs. Finished inserts at the same place in finished and indices,
 * which keeps the two parallel.
 */
#include "lab/study_so_far.h"

#include <algorithm>

#include "lab/convergence.h"
#include "study/outputs/study_report.h"

namespace antpath {

StudySoFar::StudySoFar(uint32_t runs, size_t total) : runs(runs), total(total) {}

void StudySoFar::Finished(size_t index, RunResult result) {
  const auto later = std::upper_bound(indices.begin(), indices.end(), index);
  finished.insert(finished.begin() + (later - indices.begin()), std::move(result));
  indices.insert(later, index);
}

std::vector<StudySoFar::Group> StudySoFar::Groups() const {
  std::vector<Group> groups;
  // With runs = 3, indices 0, 2, 3, 7 give group 0 with two runs and groups 1 and 2 with one each.
  for (size_t first = 0, i = 1; first < indices.size(); ++i) {
    if (i < indices.size() && indices[i] / runs == indices[first] / runs) continue;
    // The span refers to finished, so a later Finished call may invalidate it.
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
    curves.push_back(
        {QString::fromStdString(GroupLabel(group.runs.front().colony, group.runs.front().strategy)),
         CurvePlot::Colour(group.index), std::move(spread.median), std::move(spread.lower),
         std::move(spread.upper)});
  }
  return curves;
}

}  // namespace antpath

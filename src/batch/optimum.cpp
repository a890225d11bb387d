/*
 * Builds the graph of a study without a run and measures the shortest start-goal distance on it.
 */
#include "batch/optimum.h"

#include "batch/study_run.h"
#include "search/antarium.h"
#include "search/colony.h"
#include "search/shortest_path.h"

namespace antpath {

std::unique_ptr<tYard> StudyGraph(const std::filesystem::path& modelFile,
                                  const SearchInputs& inputs, Visibility visibility) {
  tAntarium colony = ColonyFor(modelFile, inputs, visibility);
  PrepareGraph(*colony.yard, colony.startX, colony.startY, colony.goalX, colony.goalY, colony.beta);
  // The yard is moved out of the local antarium, so the graph stays alive when the antarium is
  // destroyed.
  return std::move(colony.yard);
}

std::optional<double> StudyOptimum(const std::filesystem::path& modelFile,
                                   const SearchInputs& inputs, Visibility visibility) {
  return ShortestStartGoalDistance(*StudyGraph(modelFile, inputs, visibility));
}

}  // namespace antpath

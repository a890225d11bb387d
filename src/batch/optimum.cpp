#include "batch/optimum.h"

#include "search/antarium.h"
#include "search/shortest_path.h"

std::optional<double> StudyOptimum(const std::filesystem::path& modelFile,
                                   const SearchInputs& inputs, antpath::Visibility visibility) {
  tAntarium colony;
  colony.LoadModelFile(modelFile);
  colony.yard->visibility = visibility;
  TransferSearchInputs(inputs, colony);
  colony.yard->BuildGraph(colony.startX, colony.startY, colony.goalX, colony.goalY);
  return ShortestStartGoalDistance(*colony.yard);
}

/*
 * Makes one run of a study and gathers its result. RunOnce installs the random source, gets a
 * configured antarium from ColonyFor, attaches the observer and, if the plan names a colony, its
 * own loop, and then runs it. CycleWatch writes into the result during the run; the rest is copied
 * from the antarium afterwards.
 */
#include "batch/study_run.h"

#include "platform/random.h"
#include "render/canvas.h"
#include "render/scene.h"
#include "search/antarium.h"
#include "search/variant_colony.h"

namespace antpath {

namespace {

/// Installs the run's random source on the calling thread for as long as it lives.
class RandomSourceForRun {
 public:
  explicit RandomSourceForRun(std::optional<uint64_t> seed) {
    // Passing nullptr brings back the usual source, so a run without a seed does not inherit an
    // earlier one.
    SetRandomSource(seed ? SeededSource(*seed) : nullptr);
  }
  // Not copyable, because the end of a copy would reset the source while the run still draws from
  // it.
  RandomSourceForRun(const RandomSourceForRun&) = delete;
  RandomSourceForRun& operator=(const RandomSourceForRun&) = delete;
  ~RandomSourceForRun() { SetRandomSource(nullptr); }
};

/// Watches the cycles of a run: the first arrival, the cycle of each new best walk and, when
/// asked, the best length after every cycle.
class CycleWatch {
 public:
  CycleWatch(RunResult& result, bool keepTrace) : result(result), keepTrace(keepTrace) {}

  // The result must outlive the watch, which is copied into the observer and holds just a
  // reference.
  void operator()(const ColonyOutcome& soFar) {
    const bool hasBest = !soFar.bestPath.empty();
    if (soFar.found && !result.firstArrivalCycle) result.firstArrivalCycle = soFar.cycle;
    // hadBest is needed because lastBest means nothing before the first best walk. If cycles 1 to
    // 4 report none, 12, 12 and 10, bestCycle becomes 2 and then 4.
    if (hasBest && (!hadBest || soFar.bestLength != lastBest)) result.bestCycle = soFar.cycle;
    hadBest = hasBest;
    lastBest = soFar.bestLength;
    // A cycle without a best walk still adds an empty entry, so positions in the trace keep
    // matching the cycles.
    if (keepTrace)
      result.bestAfterCycle.push_back(hasBest ? std::optional<float>(soFar.bestLength)
                                              : std::nullopt);
  }

 private:
  RunResult& result;
  bool keepTrace;
  bool hadBest = false;
  float lastBest = 0;
};

/// The pheromone of every edge, row by row in the order of the neighbour lists.
std::vector<float> EdgePheromone(const tYard& yard) {
  // No node numbers are stored, so a reader has to go through the same neighbour lists in the same
  // order.
  std::vector<float> values;
  for (uint16_t i = 0; i < yard.nodeCount; ++i)
    for (const uint16_t j : yard.neighbours[i]) values.push_back(yard.pheromone[i][j]);
  return values;
}

}  // namespace

tAntarium ColonyFor(const std::filesystem::path& modelFile, const SearchInputs& inputs,
                    Visibility visibility) {
  tAntarium colony;
  colony.LoadModelFile(modelFile);
  // The rule is set here because the graph is prepared later, as StudyGraph does with the returned
  // antarium.
  colony.yard->visibility = visibility;
  TransferSearchInputs(inputs, colony);
  return colony;
}

RunResult RunOnce(const std::filesystem::path& modelFile, const SearchInputs& inputs,
                  const RunPlan& plan) {
  // Declared first and so destroyed last: the source covers loading and the whole run, and is
  // reset even when an exception leaves the function.
  const RandomSourceForRun source(plan.seed);
  RunResult result;
  result.run = plan.run;
  result.seed = plan.seed;
  // Declared before the antarium, which keeps a pointer to it.
  Canvas image(kImageWidth, kImageHeight);
  tAntarium colony = ColonyFor(modelFile, inputs, plan.visibility);
  colony.image = &image;
  colony.cycleObserver = CycleWatch(result, plan.keepTrace);
  if (plan.colony != nullptr) {
    result.colony = plan.colony->name;
    // The variant is captured by reference, so plan.colony has to stay alive until Run returns.
    colony.colonyLoop = [&variant = plan.colony->variant](
                            tYard& yard, const ColonySettings& settings, const RandomSource& random,
                            const Clock& clock, const CycleObserver& onCycle) {
      return RunVariantColony(yard, settings, variant, random, clock, onCycle);
    };
  }
  colony.Run();
  if (plan.keepPheromone) {
    result.pheromone = EdgePheromone(*colony.yard);
    // Nodes are turned into indices, so the result keeps no pointers into an antarium that ends
    // with this function.
    for (const tNode* node : colony.bestPath) result.bestWalk.push_back(node->index);
  }

  const ColonyOutcome outcome = colony.Outcome();
  // The settings are read back from the antarium, so the result holds the numbers it ran with and
  // not the texts typed.
  result.strategy = colony.strategy;
  result.alpha = colony.alpha;
  result.beta = colony.beta;
  result.ants = colony.antCount;
  result.found = outcome.found;
  result.bestLength = outcome.bestLength;
  result.steps = outcome.Steps();
  result.cycles = outcome.cycle;
  result.timeMs = outcome.TimeMs();
  return result;
}

}  // namespace antpath

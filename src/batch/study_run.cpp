#include "batch/study_run.h"

#include "platform/random.h"
#include "render/canvas.h"
#include "render/scene.h"
#include "search/antarium.h"

namespace antpath {

namespace {

/// Installs the run's random source on the calling thread for as long as it lives.
class RandomSourceForRun {
 public:
  explicit RandomSourceForRun(std::optional<uint64_t> seed) {
    SetRandomSource(seed ? SeededSource(*seed) : nullptr);
  }
  RandomSourceForRun(const RandomSourceForRun&) = delete;
  RandomSourceForRun& operator=(const RandomSourceForRun&) = delete;
  ~RandomSourceForRun() { SetRandomSource(nullptr); }
};

/// Watches the cycles of a run: the first arrival, the cycle of each new best walk and, when
/// asked, the best length after every cycle.
class CycleWatch {
 public:
  CycleWatch(RunResult& result, bool keepTrace) : result(result), keepTrace(keepTrace) {}

  void operator()(const ColonyOutcome& soFar) {
    const bool hasBest = !soFar.bestPath.empty();
    if (soFar.found && !result.firstArrivalCycle) result.firstArrivalCycle = soFar.cycle;
    if (hasBest && (!hadBest || soFar.bestLength != lastBest)) result.bestCycle = soFar.cycle;
    hadBest = hasBest;
    lastBest = soFar.bestLength;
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

}  // namespace

tAntarium ColonyFor(const std::filesystem::path& modelFile, const SearchInputs& inputs,
                    Visibility visibility) {
  tAntarium colony;
  colony.LoadModelFile(modelFile);
  colony.yard->visibility = visibility;
  TransferSearchInputs(inputs, colony);
  return colony;
}

RunResult RunOnce(const std::filesystem::path& modelFile, const SearchInputs& inputs, uint32_t run,
                  std::optional<uint64_t> seed, bool keepTrace, Visibility visibility) {
  const RandomSourceForRun source(seed);
  RunResult result;
  result.run = run;
  result.seed = seed;
  Canvas image(kImageWidth, kImageHeight);
  tAntarium colony = ColonyFor(modelFile, inputs, visibility);
  colony.image = &image;
  colony.cycleObserver = CycleWatch(result, keepTrace);
  colony.Run();

  const ColonyOutcome outcome = colony.Outcome();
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

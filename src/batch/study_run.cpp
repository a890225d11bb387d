#include "batch/study_run.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "render/canvas.h"
#include "search/antarium.h"
#include "ui/main_window.h"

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
  CycleWatch(const tAntarium& colony, RunResult& result, bool keepTrace)
      : colony(colony), result(result), keepTrace(keepTrace) {}

  void operator()(uint16_t cycle) {
    const bool hasBest = !colony.bestPath.empty();
    if (colony.found == 1 && !result.firstArrivalCycle) result.firstArrivalCycle = cycle;
    if (hasBest && (!hadBest || colony.bestLength != lastBest)) result.bestCycle = cycle;
    hadBest = hasBest;
    lastBest = colony.bestLength;
    if (keepTrace)
      result.bestAfterCycle.push_back(hasBest ? std::optional<float>(colony.bestLength)
                                              : std::nullopt);
  }

 private:
  const tAntarium& colony;
  RunResult& result;
  bool keepTrace;
  bool hadBest = false;
  float lastBest = 0;
};

}  // namespace

RunResult RunOnce(const std::filesystem::path& modelFile, const SearchInputs& inputs, uint32_t run,
                  std::optional<uint64_t> seed, bool keepTrace, antpath::Visibility visibility) {
  const RandomSourceForRun source(seed);
  RunResult result;
  result.run = run;
  result.seed = seed;
  Canvas image(TForm1::kImageWidth, TForm1::kImageHeight);
  tAntarium colony;
  colony.LoadModelFile(modelFile);
  colony.yard->visibility = visibility;
  TransferSearchInputs(inputs, colony);
  colony.image = &image;
  colony.cycleObserver = CycleWatch(colony, result, keepTrace);
  colony.Run();

  result.strategy = colony.strategy;
  result.alpha = colony.alpha;
  result.beta = colony.beta;
  result.ants = colony.antCount;
  result.found = colony.found == 1;
  result.bestLength = colony.bestLength;
  result.steps = static_cast<int64_t>(colony.bestPath.size()) - 1;
  result.cycles = colony.cycle;
  result.timeMs = ElapsedMs(colony.startTimeMs, colony.endTimeMs);
  return result;
}

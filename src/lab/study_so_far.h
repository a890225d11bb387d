#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lab/curve_plot.h"
#include "study/run/run_result.h"

namespace antpath {

/// The finished runs of a study while it runs, in the study's order: colony by colony (the
/// system's own colony alone without colonies), in each strategy by strategy, run 1 first.
/// Run r of group g, the g-th colony and strategy, has the index g * runs + r - 1.
class StudySoFar {
 public:
  /// Runs per colony and strategy, and the runs of the whole study.
  StudySoFar(uint32_t runs, size_t total);

  /// Notes run `index` as finished; each run once.
  void Finished(size_t index, RunResult result);

  size_t Total() const { return total; }
  size_t FinishedCount() const { return finished.size(); }
  /// The finished runs in the study's order: the runs of one group one after the other.
  const std::vector<RunResult>& Results() const { return finished; }

  /// The finished runs of one colony and strategy.
  struct Group {
    size_t index;  ///< g
    std::span<const RunResult> runs;
  };
  /// The groups that have a finished run, in the study's order.
  std::vector<Group> Groups() const;
  /// The median best length per cycle of every group with its interquartile band, labelled as
  /// the study's plot labels it, in the colour of its group.
  std::vector<Curve> Convergence() const;

 private:
  uint32_t runs;
  size_t total;
  std::vector<RunResult> finished;
  std::vector<size_t> indices;  ///< of the finished runs, ascending
};

}  // namespace antpath

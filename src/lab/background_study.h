#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "study/colony_option.h"
#include "study/run_result.h"

namespace antpath {

class PreparedStudy;

/// What a study in the background runs: the colonies (none: the system's own colony), the
/// strategies' positions in the prepared study's inputs, the runs of each and their seeds.
struct StudyPlan {
  std::vector<StudyColony> colonies;
  size_t strategies = 1;
  uint32_t runs = 1;
  uint64_t firstSeed = 1;  ///< run r of every colony and strategy uses firstSeed + r - 1
  unsigned jobs = 1;
  /// The runs of the first colony and strategy keep the pheromone they leave, for the map.
  bool keepFirstPheromone = true;
};

/// A study on worker threads of its own while the window goes on: every run of the plan, in the
/// study's order (colony by colony, strategy by strategy, run 1 first), each the run of its seed
/// that the batch makes, cycle by cycle so that it can be cancelled between two cycles. Refers to
/// the prepared study, which must outlive it. Writes no record.
class BackgroundStudy {
 public:
  BackgroundStudy(const PreparedStudy& study, StudyPlan plan);
  BackgroundStudy(const BackgroundStudy&) = delete;
  BackgroundStudy& operator=(const BackgroundStudy&) = delete;
  /// Cancels what is left and waits for the workers.
  ~BackgroundStudy();

  size_t Total() const { return total; }
  /// The runs finished since the last call, with their index in the study's order.
  std::vector<std::pair<size_t, RunResult>> TakeFinished();
  /// Stops the study: every worker leaves after its current cycle and the runs not finished
  /// are dropped; returns once every worker has left. The finished runs stay to be taken.
  void Cancel();
  /// Every worker has left, all runs finished or the study cancelled or failed.
  bool Over() const { return over; }
  /// The message of the error that ended the study; empty when none did.
  std::string Failure() const;
  /// Seconds since the start.
  double Elapsed() const;

 private:
  void Run();
  RunResult RunOne(size_t index) const;

  const PreparedStudy& study;
  const StudyPlan plan;
  const size_t total;
  const std::chrono::steady_clock::time_point started;
  std::atomic<bool> cancelled = false;
  std::atomic<bool> over = false;
  mutable std::mutex access;  ///< guards the two below
  std::vector<std::pair<size_t, RunResult>> finished;
  std::string failure;
  std::thread worker;  ///< runs the worker pool; last, so that it starts once all is set
};

}  // namespace antpath

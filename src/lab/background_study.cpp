#include "lab/background_study.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "study/failure.h"
#include "study/study_run.h"
#include "study/watched_run.h"
#include "study/worker_pool.h"

namespace antpath {

namespace {

/// A nice value the workers take: 10 steps below the window's 0 gets them about a tenth of a
/// core's time while the window needs it.
constexpr int kWorkerNice = 10;

/// Gives the calling thread a lower priority than the window's, so that on a study at every
/// core the window's events are handled at once rather than after a worker's time slice.
void YieldToTheWindow() {
  thread_local bool yielded = false;
  if (yielded) return;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
  yielded = true;
}

/// Raised by a run that sees the study cancelled, so that the pool hands out no further run.
struct Cancelled {};

}  // namespace

BackgroundStudy::BackgroundStudy(const PreparedStudy& study, StudyPlan plan)
    : study(study),
      plan(std::move(plan)),
      total(std::max<size_t>(this->plan.colonies.size(), 1) * this->plan.strategies *
            this->plan.runs),
      started(std::chrono::steady_clock::now()),
      worker([this] { Run(); }) {}

BackgroundStudy::~BackgroundStudy() {
  Cancel();
}

void BackgroundStudy::Cancel() {
  cancelled = true;
  if (worker.joinable()) worker.join();
}

std::vector<std::pair<size_t, RunResult>> BackgroundStudy::TakeFinished() {
  const std::lock_guard<std::mutex> lock(access);
  return std::exchange(finished, {});
}

std::string BackgroundStudy::Failure() const {
  const std::lock_guard<std::mutex> lock(access);
  return failure;
}

double BackgroundStudy::Elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void BackgroundStudy::Run() {
  const auto task = [this](size_t index, size_t) {
    YieldToTheWindow();
    RunResult result = RunOne(index);
    const std::lock_guard<std::mutex> lock(access);
    finished.emplace_back(index, std::move(result));
  };
  try {
    RunOnWorkers(total, plan.jobs, task, [](size_t) {});
  } catch (const Cancelled&) {
  } catch (...) {
    const std::lock_guard<std::mutex> lock(access);
    failure = FailureMessage(std::current_exception());
  }
  over = true;
}

RunResult BackgroundStudy::RunOne(size_t index) const {
  const size_t group = index / plan.runs;
  const uint32_t run = static_cast<uint32_t>(index % plan.runs + 1);
  const StudyColony* colony =
      plan.colonies.empty() ? nullptr : &plan.colonies[group / plan.strategies];
  WatchedRun watched(study, group % plan.strategies, colony, plan.firstSeed + run - 1);
  while (watched.Step())
    if (cancelled) throw Cancelled();
  RunResult result = watched.Result();
  result.run = run;
  if (plan.keepFirstPheromone && group == 0) {
    result.pheromone = watched.Pheromone();
    result.bestWalk = watched.BestWalk();
  }
  return result;
}

}  // namespace antpath

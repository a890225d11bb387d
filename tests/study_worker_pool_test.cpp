/*
 * Checks how RunOnWorkers shares out numbered tasks among threads, reports progress and passes on
 * failures. The callbacks run on the pool's threads and write into the test's own variables, which
 * are read only after the call has returned or thrown.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "study/run/worker_pool.h"

namespace antpath {

namespace {

TEST(StudyWorkerPool, EveryTaskRunsOnceAndProgressCountsUp) {
  // 50 workers for 40 tasks is the case where the count is cut down: WorkerThreads must then give
  // 40.
  for (const unsigned workers : {1u, 3u, 8u, 50u}) {
    SCOPED_TRACE(workers);
    constexpr size_t kTasks = 40;
    std::vector<std::atomic<int>> runs(kTasks);
    std::mutex access;
    std::set<std::thread::id> threads;
    std::vector<std::set<std::thread::id>> threadsOfWorker(WorkerThreads(kTasks, workers));
    // Filled without the lock, so the test counts on progress calls never overlapping; the
    // comparison with 1 to 40 also fixes their order.
    std::vector<size_t> finished;
    std::vector<int> leaves(threadsOfWorker.size());
    RunOnWorkers(
        kTasks, workers,
        [&](size_t index, size_t worker) {
          ++runs[index];
          const std::lock_guard<std::mutex> lock(access);
          threads.insert(std::this_thread::get_id());
          // Comes before the indexing it guards. In a callback a fatal failure ends that one call,
          // not the test.
          ASSERT_LT(worker, threadsOfWorker.size());
          EXPECT_EQ(leaves[worker], 0) << "a task after its worker left";
          threadsOfWorker[worker].insert(std::this_thread::get_id());
        },
        [&](size_t done) { finished.push_back(done); },
        [&](size_t worker) {
          const std::lock_guard<std::mutex> lock(access);
          ASSERT_LT(worker, leaves.size());
          ++leaves[worker];
          threadsOfWorker[worker].insert(std::this_thread::get_id());
        });
    for (size_t i = 0; i < kTasks; ++i) EXPECT_EQ(runs[i], 1) << i;
    std::vector<size_t> expected(kTasks);
    for (size_t i = 0; i < kTasks; ++i) expected[i] = i + 1;
    EXPECT_EQ(finished, expected);
    EXPECT_EQ(WorkerThreads(kTasks, workers), std::min<size_t>(workers, kTasks));
    // An upper limit only, since a quick thread may take the tasks another would have had.
    EXPECT_LE(threads.size(), std::min<size_t>(workers, kTasks));
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    // Exactly one even for a worker that got no task, because the leaving call enters its thread
    // too.
    for (const auto& ofWorker : threadsOfWorker)
      EXPECT_EQ(ofWorker.size(), 1u) << "a worker's number belongs to one thread, which leaves";
    EXPECT_EQ(leaves, std::vector<int>(leaves.size(), 1));
  }
}

TEST(StudyWorkerPool, NoTasksNoCalls) {
  bool called = false;
  RunOnWorkers(
      0, 4, [&](size_t, size_t) { called = true; }, [&](size_t) { called = true; });
  EXPECT_FALSE(called);
}

TEST(StudyWorkerPool, FirstFailureStopsTheHandingOutAndIsRaisedAfterwards) {
  std::atomic<size_t> started = 0;
  const auto failingThird = [&](size_t index, size_t) {
    ++started;
    if (index == 2) throw std::runtime_error("task 2");
  };
  EXPECT_THROW(
      {
        try {
          RunOnWorkers(1000, 1, failingThird, [](size_t) {});
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "task 2");
          // Thrown on so that EXPECT_THROW sees the type after the text has been checked.
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(started, 3u);  // one worker: tasks 0, 1 and the failing 2
  // Several workers: the failure still reaches the caller once every thread has ended.
  EXPECT_THROW(RunOnWorkers(1000, 4, failingThird, [](size_t) {}), std::runtime_error);
  // So does a failure of a worker leaving.
  EXPECT_THROW(RunOnWorkers(
                   10, 3, [](size_t, size_t) {}, [](size_t) {},
                   [](size_t worker) {
                     // With 10 tasks and 3 workers the numbers are 0 to 2, so worker 1 exists and
                     // leaves.
                     if (worker == 1) throw std::runtime_error("leaving");
                   }),
               std::runtime_error);
}

}  // namespace

}  // namespace antpath

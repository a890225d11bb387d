/*
 * Spreads numbered tasks over threads that draw the next index from a shared counter, reports each
 * finished task, and raises the first failure on the calling thread once all threads have ended.
 */
#include "study/run/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace antpath {

namespace {

class Pool {
 public:
  Pool(size_t count, const std::function<void(size_t, size_t)>& task,
       const std::function<void(size_t)>& done, const std::function<void(size_t)>& leave)
      : count(count), task(task), done(done), leave(leave) {}

  // The leave function runs once per worker, even after a failure. What it throws is kept, since
  // an exception leaving a thread's function would end the program.
  void Work(size_t worker) {
    TakeTasks(worker);
    if (!leave) return;
    try {
      leave(worker);
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  void RaiseFailure() const {
    if (failure) std::rethrow_exception(failure);
  }

 private:
  void TakeTasks(size_t worker) {
    // The atomic increment gives each index to one worker. After a failure no new task starts, but
    // those under way finish.
    for (size_t index = next++; index < count && !failed; index = next++) {
      try {
        task(index, worker);
      } catch (...) {
        Fail(std::current_exception());
        return;
      }
      // Held during the call, so reports come one at a time and count 1, 2, 3.
      const std::lock_guard<std::mutex> lock(access);
      done(++finished);
    }
  }

  void Fail(std::exception_ptr error) {
    const std::lock_guard<std::mutex> lock(access);
    if (!failure) failure = error;
    failed = true;
  }

  const size_t count;
  const std::function<void(size_t, size_t)>& task;
  const std::function<void(size_t)>& done;
  const std::function<void(size_t)>& leave;
  std::atomic<size_t> next = 0;
  std::atomic<bool> failed = false;
  std::mutex access;
  size_t finished = 0;         ///< guarded by access
  std::exception_ptr failure;  ///< guarded by access; read after the threads have ended
};

}  // namespace

// Eight workers for 3 tasks make 3 threads, none asked for makes 1, and no tasks make 0.
size_t WorkerThreads(size_t count, unsigned workers) {
  return std::min<size_t>(std::max(workers, 1u), count);
}

void RunOnWorkers(size_t count, unsigned workers,
                  const std::function<void(size_t index, size_t worker)>& task,
                  const std::function<void(size_t finished)>& done,
                  const std::function<void(size_t worker)>& leave) {
  Pool pool(count, task, done, leave);
  {
    // The block's end joins the threads, so the failure can then be read without the lock.
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < WorkerThreads(count, workers); ++i)
      threads.emplace_back([&pool, i] { pool.Work(i); });
  }
  pool.RaiseFailure();
}

}  // namespace antpath

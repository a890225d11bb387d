/*
 * Spreads numbered tasks over threads that share one Pool. Each thread claims indices from an
 * atomic counter until they run out or a task has failed; the mutex guards the progress count and
 * the stored exception. The pool only refers to the caller's callbacks, which stay valid because
 * the threads are joined before RunOnWorkers returns.
 */
#include "batch/worker_pool.h"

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
  Pool(size_t count, const std::function<void(size_t)>& task,
       const std::function<void(size_t)>& done)
      : count(count), task(task), done(done) {}

  void Work() {
    for (size_t index = next++; index < count && !failed; index = next++) {
      try {
        task(index);
      } catch (...) {
        Fail(std::current_exception());
        return;
      }
      // Counting and reporting under one lock makes done see 1, 2, 3 in order.
      const std::lock_guard<std::mutex> lock(access);
      done(++finished);
    }
  }

  void RaiseFailure() const {
    if (failure) std::rethrow_exception(failure);
  }

 private:
  void Fail(std::exception_ptr error) {
    const std::lock_guard<std::mutex> lock(access);
    if (!failure) failure = error;
    failed = true;
  }

  const size_t count;
  const std::function<void(size_t)>& task;
  const std::function<void(size_t)>& done;
  std::atomic<size_t> next = 0;
  std::atomic<bool> failed = false;
  std::mutex access;
  size_t finished = 0;         ///< guarded by access
  std::exception_ptr failure;  ///< guarded by access; read after the threads have ended
};

}  // namespace

void RunOnWorkers(size_t count, unsigned workers, const std::function<void(size_t index)>& task,
                  const std::function<void(size_t finished)>& done) {
  Pool pool(count, task, done);
  // 0 workers count as 1; a count of 0 starts no thread.
  const size_t threadCount = std::min<size_t>(std::max(workers, 1u), count);
  {
    // Leaving this block joins the threads, so the failure is read only after the last has ended.
    std::vector<std::jthread> threads;
    for (size_t i = 0; i < threadCount; ++i) threads.emplace_back([&pool] { pool.Work(); });
  }
  pool.RaiseFailure();
}

}  // namespace antpath

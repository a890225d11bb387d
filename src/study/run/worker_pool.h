#pragma once

#include <cstddef>
#include <functional>

namespace antpath {

/// The number of threads RunOnWorkers starts for `count` tasks on `workers`.
size_t WorkerThreads(size_t count, unsigned workers);

/// Runs task(0, w) ... task(count - 1, w) on WorkerThreads(count, workers) threads of its own,
/// each thread taking the next index as soon as it is free; w is the number of the thread,
/// 0, 1, ..., which runs one task at a time, so that it may index what a thread reuses from task
/// to task. `done` is called after every finished task with the number finished so far, one
/// call at a time. The first exception a task raises stops the handing out of further tasks; it
/// is raised again here once all threads have ended. `leave`, when given, is called on thread w
/// with w once it takes no more tasks, so that it may release what it reused while the other
/// threads still work.
void RunOnWorkers(size_t count, unsigned workers,
                  const std::function<void(size_t index, size_t worker)>& task,
                  const std::function<void(size_t finished)>& done,
                  const std::function<void(size_t worker)>& leave = {});

}  // namespace antpath

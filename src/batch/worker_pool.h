#pragma once

#include <cstddef>
#include <functional>

namespace antpath {

/// Runs task(0) ... task(count - 1) on `workers` threads of its own (at most `count`), each
/// thread taking the next index as soon as it is free. `done` is called after every finished
/// task with the number finished so far, one call at a time. The first exception a task raises
/// stops the handing out of further tasks; it is raised again here once all threads have ended.
void RunOnWorkers(size_t count, unsigned workers, const std::function<void(size_t index)>& task,
                  const std::function<void(size_t finished)>& done);

}  // namespace antpath

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace antpath {

struct RunResult;

/// The trace of a watched run as antpath-batch's --trace writes a run's, a line per cycle made,
/// with a column more at its end, `optimum`: the length of the shortest walk of the scene in force
/// during that cycle (`optimumPerCycle`, cycle 1 first), empty where none reaches the goal. Lines
/// end in CR LF.
std::string WatchedTraceCsv(const RunResult& result,
                            const std::vector<std::optional<double>>& optimumPerCycle);

}  // namespace antpath

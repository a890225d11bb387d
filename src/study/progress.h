#pragma once

#include <cstddef>
#include <string>

namespace antpath {

/// The progress line of a study, for example "Běhy: 12/100, zbývá asi 1 min 5 s": the time
/// left is the mean time per finished run so far times the runs still to do.
std::string ProgressLine(size_t finished, size_t total, double elapsedSeconds);

}  // namespace antpath

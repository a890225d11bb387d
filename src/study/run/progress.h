#pragma once

#include <cstddef>
#include <string>

namespace antpath {

/// The progress line of a study, for example "Běhy: 12/100, zbývá asi 1 min 5 s": the time
/// left is the mean time per finished run so far times the runs still to do.
std::string ProgressLine(size_t finished, size_t total, double elapsedSeconds);

/// The share of runs finished as a bar of 20 characters and a percentage, then ProgressLine:
/// "[################----]  81 % Běhy: 324/400, zbývá asi 1 s". `finished` at most `total`.
std::string ProgressBarLine(size_t finished, size_t total, double elapsedSeconds);

}  // namespace antpath

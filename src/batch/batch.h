#pragma once

#include <string>
#include <vector>

#include "study/study.h"

namespace antpath {

constexpr int kBatchDone = 0;
constexpr int kBatchFailed = 1;   ///< a run's record or an output could not be written
constexpr int kBatchRefused = 2;  ///< the command line was refused; nothing was written
/// Plus the signal: the study was stopped by SIGINT (130) or SIGTERM (143), as a shell reports
/// a command the signal ended.
constexpr int kBatchStopped = 128;

/// antpath-batch with the arguments after the program name: checks every input, runs the
/// study on worker threads and writes the CSV, the trace, the plot and the summary table; a
/// first argument `summary` summarizes the parts of a study instead (RunSummary), `convert`
/// writes the scene file of a map or a model (RunConvert).
/// Returns the exit status. The calling thread's dialog handler shows on err meanwhile and is
/// the default one again afterwards; the program folder becomes --out when given.
int RunBatch(const std::vector<std::string>& args, const StudyConsole& console);

}  // namespace antpath

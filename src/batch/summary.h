#pragma once

#include <string>
#include <vector>

#include "study/study.h"

namespace antpath {

/// `antpath-batch summary` with the arguments after `summary`: joins the CSVs (and traces) of a
/// study's parts, writes the merged CSV and the plot when asked, and prints the study's table on
/// out, warnings on err. Its outputs are checked, taken and written as a study's (StudyOutputs).
/// Returns the exit status: 2 for a command line, parts or outputs that are refused, with nothing
/// written; 1 for an output that cannot be written; 128 + the signal for a stop signal
/// (StopSignal) that came before the outputs were put in place, which then stay as they were.
int RunSummary(const std::vector<std::string>& args, const StudyConsole& console);

}  // namespace antpath

#pragma once

#include <string>
#include <vector>

#include "study/study.h"

namespace antpath {

/// `antpath-batch summary` with the arguments after `summary`: joins the CSVs (and traces) of a
/// study's parts, writes the merged CSV and the plot when asked, and prints the study's table on
/// out, warnings on err. Returns the exit status: 2 for a command line or parts that are refused,
/// with nothing written; 1 for an output that cannot be written.
int RunSummary(const std::vector<std::string>& args, const StudyConsole& console);

}  // namespace antpath

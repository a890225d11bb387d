#pragma once

#include <string>
#include <vector>

#include "study/study.h"

namespace antpath {

/// `antpath-batch scen` with the arguments after `scen`: answers every problem of a Moving AI
/// scenario on its map (AnswerScenario), prints the table by bucket on out and writes the CSV of
/// --csv as a study writes its CSV (TableOutput). Returns the exit status: 2 for a command line,
/// scenario, map or output that is refused, with nothing written; 1 for an output that cannot be
/// written.
int RunScen(const std::vector<std::string>& args, const StudyConsole& console);

}  // namespace antpath

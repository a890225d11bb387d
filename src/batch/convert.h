#pragma once

#include <string>
#include <vector>

#include "study/study.h"

namespace antpath {

/// `antpath-batch convert` with the arguments after `convert`: reads a map, a scene file or a
/// model file and writes its scene file (ConvertOptions), under a temporary name renamed onto
/// the output, or straight into a stream. Prints one line of what it wrote on out. Returns the
/// exit status: 2 for a command line or input that is refused and for an output that names an
/// input, with nothing written; 1 for an output that cannot be written.
int RunConvert(const std::vector<std::string>& args, const StudyConsole& console);

}  // namespace antpath

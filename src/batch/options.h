#pragma once

#include <string>
#include <vector>

#include "study/run/study_options.h"

namespace antpath {

/// The command line of antpath-batch: a study and the tool's own switches.
struct BatchOptions : StudyOptions {
  bool help = false;
  bool version = false;   ///< print the version line only
  bool verbose = false;   ///< Qt's own warnings go to standard error too
  bool quiet = false;     ///< no progress line, even on a terminal
  bool progress = false;  ///< a progress line also when standard error is no terminal
  /// The trace goes to the standard output (`--trace -`), and so the table to standard error.
  bool traceToStandardOutput = false;
};

/// The options after the program name. Raises AppError with a Czech message naming the option
/// for an unknown option, an option other than --colony given twice, two colonies of one name, a
/// missing value (also one that is the next option), a malformed point, list or colony, a
/// number out of range: a whole number typed into the window could wrap around (the window reads
/// them modulo 65536), so every one above 65535 or below 0 is refused here; `--trace -` without
/// a --csv file; --quiet with --progress. An unknown option's refusal names the nearest known one.
/// `--csv -` is the CSV on the standard output, as without --csv. `defaultJobs` is taken when
/// --jobs is not given. With --help or --version nothing else is required.
BatchOptions ParseOptions(const std::vector<std::string>& args, unsigned defaultJobs);

/// The usage text shown by --help.
std::string UsageText();

}  // namespace antpath

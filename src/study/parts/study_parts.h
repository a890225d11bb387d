#pragma once

#include <optional>
#include <string>
#include <vector>

#include "study/run/colony_option.h"
#include "study/run/run_result.h"
#include "study/run/study_settings.h"

namespace antpath {

/// One output of a part of a study: a CSV or a trace as its file holds it. A file named
/// FILE.part is what a study that was killed, or one still running, has written: it is read up
/// to its last whole line.
struct PartText {
  std::string file;      ///< its name, for the messages
  std::string text;      ///< its bytes
  bool running = false;  ///< a study is still writing the file
};

/// The parts of one study joined into the study as one process would have run it.
struct JoinedStudy {
  /// In the study's order (RunResult of study_report.h), each colony's and strategy's runs in
  /// seed order and counted from 1; with traces, each with its best length after every cycle.
  std::vector<RunResult> results;
  std::optional<double> optimum;
  std::vector<StudyColony> colonies;  ///< in the study's order; none without colonies
  StudySettings settings;             ///< the settings' fields of its rows
  std::vector<std::string> warnings;  ///< a line each, for the parts of killed studies
  /// Of parts of a study split by --part: the runs of the whole study, every colony and strategy
  /// together; 0 for other parts.
  size_t studyRuns = 0;
  /// What of the split study no part holds: the parts without a run and the missing seeds, for
  /// a message; empty when every run is there.
  std::string missing;
};

/// Joins the CSVs of a study's parts and, when given, their traces. Raises AppError with a
/// message naming the file and what differs for parts that do not belong together: other
/// columns, another value of a column the whole study shares (alpha, beta, ants, the optimum
/// and every setting), another colony of the same name, other colonies or strategies, a run
/// without a seed, a seed that two rows give to one colony and strategy, and, with traces, a
/// run whose trace is missing or not whole or a trace of no run. A run of a killed part without
/// its whole trace is left out with a warning. No run at all is refused too. Parts of a study
/// split by --part must be parts of one split study (the same number of parts, first seed and
/// runs of the whole study); the parts and runs missing from it are told, not refused.
JoinedStudy JoinParts(const std::vector<PartText>& csvs, const std::vector<PartText>& traces);

}  // namespace antpath

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace antpath {

/// The command line of `antpath-batch summary`: the outputs of a study's parts and what to write
/// of the study they make.
struct SummaryOptions {
  std::vector<std::filesystem::path> parts;   ///< their CSVs
  std::vector<std::filesystem::path> traces;  ///< their traces, none when not given
  std::optional<std::filesystem::path> plot, csv;
  bool allowMissing = false;  ///< summarize a split study of which parts or runs are missing
  bool allowRunning = false;  ///< read the part files of studies still running
  bool help = false;
};

/// The arguments after `summary`: CSVs of the parts, the switches --allow-missing and
/// --allow-running, and options with a value either as the next argument or after `=`; --trace
/// takes every argument up to the next option. Raises AppError
/// with a Czech message for an unknown option, --plot or --csv given twice, a missing value,
/// no part, and a plot without traces. With --help nothing else is required.
SummaryOptions ParseSummaryOptions(const std::vector<std::string>& args);

/// The usage text shown by `summary --help`.
std::string SummaryUsageText();

}  // namespace antpath

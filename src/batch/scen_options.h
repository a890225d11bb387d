#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace antpath {

/// The command line of `antpath-batch scen`: the scenario answered and the CSV of its answers.
struct ScenOptions {
  std::filesystem::path scenario;
  std::optional<std::filesystem::path> csv;
  bool help = false;
};

/// The arguments after `scen`: one scenario file and --csv OUT, its value as the next argument
/// or after `=`. Raises AppError with a Czech message for an unknown option, --csv given twice
/// or without a value, and any other count of scenario files than one. With --help nothing else
/// is required.
ScenOptions ParseScenOptions(const std::vector<std::string>& args);

/// The usage text shown by `scen --help`, lines of at most 80 columns.
std::string ScenUsageText();

}  // namespace antpath

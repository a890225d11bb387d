#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/map_scene.h"

namespace antpath {

/// The command line of `antpath-batch convert`: the input, the scene file written and what it
/// adds to the input's scene.
struct ConvertOptions {
  std::filesystem::path input, output;
  std::optional<std::string> start, goal, robot;  ///< as typed: X,Y and a real number
  std::optional<std::filesystem::path> scenario;  ///< a .scen whose problem gives start and goal
  int problem = 1;                                ///< of the scenario, counted from 1
  bool help = false;
};

/// The arguments after `convert`: IN and OUT, then --start X,Y, --goal X,Y, --robot R,
/// --scenario FILE.scen and --problem N, each with its value as the next argument or after `=`.
/// Raises AppError with a Czech message for an unknown option, an option given twice, a missing
/// value, a problem number that is no whole number from 1, --problem without --scenario, and any
/// other count of files than two. With --help nothing else is required.
ConvertOptions ParseConvertOptions(const std::vector<std::string>& args);

/// The usage text shown by `convert --help`, lines of at most 80 columns.
std::string ConvertUsageText();

/// The scene of the input with the options' robot, start and goal in place of its own; refused
/// with an AppError for a value that does not read, a point outside the area or inside a box, a
/// scenario problem of another map size or on a blocked cell, and a scenario for an input that is
/// no Moving AI map.
MapScene ConvertedScene(const ConvertOptions& options);

}  // namespace antpath

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/run/study_options.h"

namespace antpath {

/// The arguments after the program name with which antpath-batch, run with a decimal point as
/// its notation, runs the study of `options`: the model by its absolute path, every input of the
/// search, the visibility rule, the criteria that are on, runs, seed, jobs and each colony as
/// NAME:key=value,... The reals, typed with `decimalSeparator`, are written with a decimal
/// point. The outputs are left out: the CSV goes to standard output.
std::vector<std::string> BatchArguments(const StudyOptions& options,
                                        std::string_view decimalSeparator);

/// `program` and the arguments as one line for a POSIX shell, each word quoted where the shell
/// would otherwise read it differently.
std::string ShellCommand(const std::string& program, const std::vector<std::string>& arguments);

/// The line that runs the study of `options` by `program` in any folder and under any locale of
/// the shell: LC_ALL=C.UTF-8, the notation of its decimal points, before the ShellCommand of the
/// BatchArguments.
std::string CopiedCommand(const std::string& program, const StudyOptions& options,
                          std::string_view decimalSeparator);

/// The line that makes again one run of the study of `options`, as CopiedCommand runs the
/// study: the run of seed `seed` of the strategy at position `strategy` of its strategies,
/// walked by its colony at position `colony` (none: the system's own), alone, with the changes of
/// the change schedule file `changes`, named by its absolute path.
std::string ReplayCommand(const std::string& program, StudyOptions options,
                          std::optional<size_t> colony, size_t strategy, uint64_t seed,
                          const std::filesystem::path& changes, std::string_view decimalSeparator);

}  // namespace antpath

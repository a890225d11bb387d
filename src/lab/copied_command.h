#pragma once

#include <string>
#include <vector>

#include "study/study_options.h"

namespace antpath {

/// The arguments after the program name with which antpath-batch runs the study of `options`:
/// the model, every input of the search, the visibility rule, the criteria that are on, runs,
/// seed, jobs and each colony as NAME:key=value,... The outputs are left out: the CSV goes to
/// standard output.
std::vector<std::string> BatchArguments(const StudyOptions& options);

/// `program` and the arguments as one line for a POSIX shell, each word quoted where the shell
/// would otherwise read it differently.
std::string ShellCommand(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace antpath

#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace antpath {

/// Whether the argument is an option: it begins with "--".
bool IsOption(const std::string& arg);

/// Whether an argument asks for the help: --help or -h.
bool AsksForHelp(const std::vector<std::string>& args);

/// The option's name: the argument before its `=`.
std::string OptionName(const std::string& arg);

/// The one value of the option `args[i]`: what stands after its `=`, or else the next argument,
/// to which `i` then moves. Refused when there is none: no `=` and the next argument is missing
/// or an option.
std::string OptionValue(const std::vector<std::string>& args, size_t& i);

}  // namespace antpath

#pragma once

#include <functional>

namespace antpath {

/// Reads an environment variable: its value, or nullptr when it is not set. The program passes
/// std::getenv, a test a table of its own.
using EnvironmentLookup = std::function<const char*(const char*)>;

}  // namespace antpath

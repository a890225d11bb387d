#pragma once

#include <map>
#include <string>

#include "platform/environment.h"

namespace antpath {

/// An environment of the variables given, no other.
inline EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

}  // namespace antpath

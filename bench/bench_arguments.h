#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace antpath {

/// The values of the arguments `--name=N`, removed from argv; `fallback` without one.
inline std::vector<int64_t> TakeValues(int& argc, char** argv, const char* name,
                                       std::vector<int64_t> fallback) {
  const std::string prefix = std::string("--") + name + "=";
  std::vector<int64_t> values;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
      values.push_back(std::atoll(argv[i] + prefix.size()));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  return values.empty() ? fallback : values;
}

}  // namespace antpath

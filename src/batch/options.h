#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "search/visibility.h"

namespace antpath {

/// The command line of antpath-batch. The inputs of the search stay texts, exactly as typed:
/// they are read and checked by the window's own rules later, like the window's edit fields.
struct BatchOptions {
  std::filesystem::path modelFile;
  std::string startX, startY, goalX, goalY;
  std::string robot = "1";
  std::string ants = "15";
  std::string alpha = "3";
  std::string beta = "2";
  std::string evaporation = "1";
  std::vector<std::string> strategies = {"1"};          ///< run one after the other, in this order
  Visibility visibility = Visibility::kRectangle;       ///< of every run's graph
  std::optional<std::string> cycles, goalHits, timeMs;  ///< a criterion is on when given
  uint32_t runs = 1;                                    ///< per strategy
  std::optional<uint64_t> seed;  ///< run r (from 1) of every strategy uses seed + r - 1
  unsigned jobs = 1;
  std::optional<std::filesystem::path> out, csv, trace, plot;
  bool help = false;
  bool verbose = false;  ///< Qt's own warnings go to standard error too
};

constexpr uint32_t kMaxRuns = 1'000'000;
constexpr unsigned kMaxJobs = 1024;

/// The options after the program name. Raises AppError with a Czech message naming the option
/// for an unknown or repeated option, a missing value (also one that is the next option), a
/// malformed point or list, and a number out of range: a whole number typed into the window could
/// wrap around (the window reads them modulo 65536), so every one above 65535 or below 0 is refused
/// here. `defaultJobs` is taken when --jobs is not given. With --help nothing else is required.
BatchOptions ParseOptions(const std::vector<std::string>& args, unsigned defaultJobs);

/// The usage text shown by --help.
std::string UsageText();

}  // namespace antpath

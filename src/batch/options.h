#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/colony_option.h"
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
  /// The colonies compared, one after the other, each on every strategy and seed; none: the
  /// system's own colony alone, with the outputs of a study without colonies.
  std::vector<StudyColony> colonies;
  std::optional<std::filesystem::path> pheromoneMap;
  bool help = false;
  bool verbose = false;  ///< Qt's own warnings go to standard error too
};

constexpr uint32_t kMaxRuns = 1'000'000;
constexpr unsigned kMaxJobs = 1024;

/// The options after the program name. Raises AppError with a Czech message naming the option
/// for an unknown option, an option other than --colony given twice, two colonies of one name, a
/// missing value (also one that is the next option), a malformed point, list or colony, and a
/// number out of range: a whole number typed into the window could wrap around (the window reads
/// them modulo 65536), so every one above 65535 or below 0 is refused here. `defaultJobs` is
/// taken when --jobs is not given. With --help nothing else is required.
BatchOptions ParseOptions(const std::vector<std::string>& args, unsigned defaultJobs);

/// The usage text shown by --help.
std::string UsageText();

}  // namespace antpath

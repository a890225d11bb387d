#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace antpath {

/// What the study keeps of one finished run.
struct RunResult {
  uint32_t run = 0;              ///< 1 ... runs, counted within its colony and strategy
  std::string colony;            ///< the colony's name; empty in a study without colonies
  std::optional<uint64_t> seed;  ///< none: the clock-seeded source of the system
  uint8_t strategy = 0;
  float alpha = 0, beta = 0;
  uint16_t ants = 0;
  bool found = false;
  float bestLength = 0;  ///< model units; meaningful when found
  int64_t steps = 0;     ///< edges of the best walk
  uint16_t cycles = 0;
  uint32_t timeMs = 0;
  std::optional<uint16_t> firstArrivalCycle;  ///< the cycle of the first goal arrival
  std::optional<uint16_t> bestCycle;          ///< the cycle in which the best walk was found
  /// The best length after each cycle, cycle 1 first; none until the first arrival.
  std::vector<std::optional<float>> bestAfterCycle;
  /// Kept when asked: the pheromone the run left on every edge, row by row in the order of the
  /// graph's neighbour lists, and the best walk as node indices, start first.
  std::vector<float> pheromone;
  std::vector<uint16_t> bestWalk;
};

}  // namespace antpath

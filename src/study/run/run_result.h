#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace antpath {

/// Everything a study writes of one finished run: its CSV row and its trace. Held only until its
/// rows are written.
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
  uint64_t antSteps = 0;  ///< of every ant in every cycle; not in the CSV, for a replay
  uint32_t timeMs = 0;
  std::optional<uint16_t> firstArrivalCycle;  ///< the cycle of the first goal arrival
  std::optional<uint16_t> bestCycle;          ///< the cycle in which the best walk was found
  /// The best length after each cycle, cycle 1 first; none until the first arrival. Kept when
  /// asked.
  std::vector<std::optional<float>> bestAfterCycle;
};

/// What a study keeps of every run until its end, 12 bytes: what its table needs, and the cycles
/// a replay of the run ends after.
struct RunFigures {
  float bestLength = 0;  ///< model units; meaningful when found
  uint32_t timeMs = 0;
  bool found = false;
  uint16_t cycles = 0;
};

inline RunFigures FiguresOf(const RunResult& result) {
  return {result.bestLength, result.timeMs, result.found, result.cycles};
}

}  // namespace antpath

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace antpath {

/// A best length counts as recovered after a change up to this ratio to the changed scene's
/// optimum.
constexpr double kRecoveredRatio = 1.01;

/// What a run's best walk did around one change of a change schedule: its best length at the end
/// of the change's cycle, the best at the end of the next cycle, the optimum of the changed scene
/// and how many cycles after the change the best first lay within kRecoveredRatio of it: 0 when
/// the best walk the change left was already, none when no best did before the run's next
/// change or its end. Changes of one cycle count as one: each has the optimum after all of them.
struct ChangeResult {
  uint16_t cycle = 0;                  ///< the change's, from the schedule
  bool made = false;                   ///< the run went on past the change's cycle
  std::optional<float> before, after;  ///< none while the run has no best walk
  std::optional<double> optimum;       ///< none when the goal cannot be reached
  std::optional<uint16_t> recovery;
  bool operator==(const ChangeResult&) const = default;
};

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
  /// One per change of the study's change schedule, in its order; none without one.
  std::vector<ChangeResult> changes;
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

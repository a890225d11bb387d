/*
 * Plays scripted runs to a ChangeWatch and compares the results it notes for the changes of a
 * schedule. Each cycle's outcome is told first, then the changes due after that cycle, each with
 * the best before it, the outcome it left and the new optimum. The watch writes into a vector the
 * test owns, which is compared once the run is over.
 */
#include "study/run/change_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "search/yard.h"

namespace antpath {

namespace {

using Best = std::optional<float>;

/// A run's outcome after a cycle with this best length, its walk a node that stands for it.
ColonyOutcome OutcomeOf(uint16_t cycle, Best best, const tNode& walk) {
  // Without a best length the outcome is not found, has length 0 and an empty path. The path
  // points at the caller's node, which must outlive the outcome.
  ColonyOutcome outcome;
  outcome.cycle = cycle;
  outcome.found = best.has_value();
  outcome.bestLength = best.value_or(0);
  if (best) outcome.bestPath = {const_cast<tNode*>(&walk)};
  return outcome;
}

struct Made {
  Best left;  ///< the best walk the change left
  std::optional<double> optimum;
};

ChangeResult Result(uint16_t cycle, Best before, Best after, std::optional<double> optimum,
                    std::optional<uint16_t> recovery) {
  return {cycle, true, before, after, optimum, recovery};
}

TEST(ChangeWatch, NotesTheBestAroundEachChangeAndTheCyclesToRecovery) {
  struct Case {
    const char* name;
    std::vector<uint16_t> cycles;  ///< of the schedule's changes
    std::vector<Best> best;        ///< after cycle 1, 2, ...; the run ends after the last
    std::vector<Made> made;        ///< of each change the run reaches
    std::vector<ChangeResult> expected;
  };
  // In the first case the optimum is 10, so within 1 % means up to 10.1: cycle 5 brings 10.05,
  // which is 5 - 2 = 3 cycles after the change. The length after a change is that of the next
  // cycle, 11 here, even where the walk left was shorter. Of two changes in one cycle, the last
  // one's optimum, 10 and not 20, counts for both.
  const Case cases[] = {
      {"within 1 % three cycles after",
       {2},
       {12, 12, 11, 10.5f, 10.05f, 10},
       {{std::nullopt, 10}},
       {Result(2, 12, 11, 10, 3)}},
      {"the walk the change left already within",
       {2},
       {12, 12, 11},
       {{10.05f, 10}},
       {Result(2, 12, 11, 10, 0)}},
      {"not within before the next change",
       {2, 4},
       {12, 12, 11, 11, 10, 10},
       {{11, 10.5}, {11, 10}},
       {Result(2, 12, 11, 10.5, std::nullopt), Result(4, 11, 10, 10, 1)}},
      {"a change the run does not reach", {9}, {12, 11}, {}, {{9, false, {}, {}, {}, {}}}},
      {"two changes of one cycle count as one",
       {2, 2},
       {12, 12, 11, 10},
       {{12, 20}, {std::nullopt, 10}},
       {Result(2, 12, 11, 10, 2), Result(2, 12, 11, 10, 2)}},
      {"an unreachable goal",
       {1},
       {12, 12, 12},
       {{std::nullopt, std::nullopt}},
       {Result(1, 12, 12, std::nullopt, std::nullopt)}},
  };
  const tNode walk(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeSchedule schedule;
    for (const uint16_t cycle : c.cycles) schedule.push_back(RemoveBoxChange(cycle, 0));
    std::vector<ChangeResult> results;
    ChangeWatch watch(schedule, results);
    size_t next = 0;
    for (uint16_t cycle = 1; cycle <= c.best.size(); ++cycle) {
      watch(OutcomeOf(cycle, c.best[cycle - 1], walk));
      // Nothing follows the last cycle, so a change due then or later is not told.
      if (cycle == c.best.size()) break;
      for (; next < schedule.size() && schedule[next].cycle == cycle; ++next)
        watch.Changed(next, c.best[cycle - 1], OutcomeOf(cycle, c.made[next].left, walk),
                      c.made[next].optimum);
    }
    EXPECT_EQ(results, c.expected);
  }
}

}  // namespace

}  // namespace antpath

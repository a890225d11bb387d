/*
 * Fills in one ChangeResult per scheduled change while a run goes on. Changed opens or extends the
 * group of changes made in the same cycle, the range from first to last, and the call operator
 * then follows that group after each cycle. A change in a later cycle starts a new group, and the
 * earlier results stay as they are.
 */
#include "study/run/change_watch.h"

namespace antpath {

namespace {

std::optional<float> BestOf(const ColonyOutcome& outcome) {
  if (outcome.bestPath.empty()) return std::nullopt;
  return outcome.bestLength;
}

}  // namespace

ChangeWatch::ChangeWatch(const ChangeSchedule& schedule, std::vector<ChangeResult>& results)
    : results(results) {
  results.assign(schedule.size(), {});
  for (size_t k = 0; k < schedule.size(); ++k) results[k].cycle = schedule[k].cycle;
}

bool ChangeWatch::Recovered(const ColonyOutcome& outcome, std::optional<double> optimum) {
  return optimum && !outcome.bestPath.empty() && outcome.bestLength <= kRecoveredRatio * *optimum;
}

void ChangeWatch::Changed(size_t k, std::optional<float> before, const ColonyOutcome& left,
                          std::optional<double> optimum) {
  // With changes 0 and 1 in cycle 5 and 2 in cycle 9, the range grows to [0, 2) and then becomes
  // [2, 3).
  if (last == first || results[first].cycle != results[k].cycle) first = k;
  last = k + 1;
  results[k].made = true;
  results[k].before = before;
  // The whole group is set again, because the latest optimum belongs to the scene after all its
  // changes.
  for (size_t j = first; j < last; ++j) {
    results[j].optimum = optimum;
    results[j].recovery = Recovered(left, optimum) ? std::optional<uint16_t>(0) : std::nullopt;
  }
}

void ChangeWatch::operator()(const ColonyOutcome& soFar) {
  for (size_t j = first; j < last; ++j) {
    ChangeResult& result = results[j];
    // A change made in cycle 5 takes this from cycle 6; a recovery first seen in cycle 8 is noted
    // as 3 and then kept.
    if (soFar.cycle == result.cycle + 1) result.after = BestOf(soFar);
    if (!result.recovery && Recovered(soFar, result.optimum))
      result.recovery = static_cast<uint16_t>(soFar.cycle - result.cycle);
  }
}

}  // namespace antpath

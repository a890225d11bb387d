/*
 * Condenses several runs into a median and two quartiles per cycle. BestSpreadPerCycle turns each
 * run into a trace, gathers the lengths after one cycle at a time and passes them to Quantile.
 * Runs not yet at the goal take part as infinity, which Finite turns into none at the end.
 */
#include "lab/convergence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "study/statistics/statistics.h"

namespace antpath {

namespace {

constexpr double kNotArrived = std::numeric_limits<double>::infinity();

std::optional<double> Finite(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

}  // namespace

std::optional<double> Quantile(std::vector<double> values, double q) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, infinity and q = 0.25 the place is 0.75, giving 10 + 0.75 · 10 = 17.5; q =
  // 0.75 gives place 2.25, next to infinity, so the result is infinite.
  const double place = q * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(place));
  const size_t above = std::min(below + 1, values.size() - 1);
  const double share = place - static_cast<double>(below);
  if (share == 0) return values[below];
  // Returns early because two infinite neighbours would make infinity minus infinity, which is not
  // a number.
  if (std::isinf(values[above])) return kNotArrived;
  return values[below] + share * (values[above] - values[below]);
}

CycleSpread BestSpreadPerCycle(const std::vector<const RunResult*>& runs) {
  std::vector<CycleTrace> traces;
  for (const RunResult* run : runs) traces.push_back(CycleTraceOf(*run));
  CycleSpread spread;
  std::vector<double> lengths;
  const size_t longest = LongestTrace(traces);
  for (size_t cycle = 0; cycle < longest; ++cycle) {
    LengthsAfterCycle(traces, cycle, lengths);
    spread.median.push_back(MedianOfArrived(lengths));
    spread.lower.push_back(Finite(Quantile(lengths, 0.25)));
    spread.upper.push_back(Finite(Quantile(lengths, 0.75)));
  }
  return spread;
}

}  // namespace antpath

#include "lab/convergence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "study/statistics.h"

namespace antpath {

namespace {

constexpr double kNotArrived = std::numeric_limits<double>::infinity();

std::optional<double> Finite(std::optional<double> value) {
  return value && std::isfinite(*value) ? value : std::nullopt;
}

double BestAfter(const RunResult& run, size_t cycle) {
  const auto& trace = run.bestAfterCycle;
  if (trace.empty()) return kNotArrived;
  const std::optional<float> best = trace[std::min(cycle, trace.size() - 1)];
  return best ? double{*best} : kNotArrived;
}

}  // namespace

std::optional<double> Quantile(std::vector<double> values, double q) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const double place = q * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(place));
  const size_t above = std::min(below + 1, values.size() - 1);
  const double share = place - static_cast<double>(below);
  if (share == 0) return values[below];
  if (std::isinf(values[above])) return kNotArrived;
  return values[below] + share * (values[above] - values[below]);
}

CycleSpread BestSpreadPerCycle(const std::vector<const RunResult*>& runs) {
  CycleSpread spread;
  std::vector<CycleTrace> traces;
  for (const RunResult* run : runs) traces.push_back(CycleTraceOf(*run));
  spread.median = MedianBestPerCycle(traces);
  std::vector<double> lengths;
  for (size_t cycle = 0; cycle < spread.median.size(); ++cycle) {
    lengths.clear();
    for (const RunResult* run : runs) lengths.push_back(BestAfter(*run, cycle));
    spread.lower.push_back(Finite(Quantile(lengths, 0.25)));
    spread.upper.push_back(Finite(Quantile(lengths, 0.75)));
  }
  return spread;
}

}  // namespace antpath

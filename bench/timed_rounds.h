#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>

/// Runs `round` once per iteration, its seconds the iteration's manual time, and reports the
/// slowest round in milliseconds as the counter slowestMs.
template <class Round>
void TimeRounds(benchmark::State& state, Round round) {
  double slowest = 0;
  for (auto _ : state) {
    const double seconds = round();
    slowest = std::max(slowest, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["slowestMs"] = slowest * 1e3;
}

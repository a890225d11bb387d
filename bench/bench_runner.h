#pragma once

#include <benchmark/benchmark.h>

namespace antpath {

/// Runs the benchmarks the command line names; 1 for an argument the runner does not know.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace antpath

#pragma once

#include <QApplication>
#include <cstdlib>

#include "bench_runner.h"

namespace antpath {

/// Runs the registered benchmarks of the lab's widgets in an application of their own, off
/// screen unless QT_QPA_PLATFORM says otherwise; 1 for an argument the runner does not know.
inline int RunLabBenchmarks(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  return RunBenchmarks(argc, argv);
}

}  // namespace antpath

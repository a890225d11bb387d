/*
 * Turns the finished runs of a study into its CSV, trace, plot and pheromone map files, each
 * computed from the same results.
 */
#include "lab/study_exports.h"

#include <algorithm>

#include "platform/file_io.h"
#include "platform/locale.h"
#include "study/csv_output.h"
#include "study/plot.h"
#include "study/study_report.h"

namespace antpath {

void StudyExport::Csv(const std::filesystem::path& file) const {
  ReplaceFileAtomically(file, ResultsCsv({results.begin(), results.end()}, optimum, settings));
}

void StudyExport::Trace(const std::filesystem::path& file) const {
  ReplaceFileAtomically(file, TraceCsv({results.begin(), results.end()}));
}

void StudyExport::Plot(const std::filesystem::path& file) const {
  SavePlot(ConvergencePlot(MedianCurves(results), optimum, UserLocale().decimalSeparator), file);
}

void StudyExport::Map(const std::filesystem::path& file) const {
  // Runs of one colony and strategy must lie together. The first run that differs from the front
  // one ends the first group: with 3 strategies of 30 runs it sits at index 30, so 30 runs are
  // passed on; with a single group, all are.
  const auto first = std::find_if(results.begin(), results.end(), [this](const RunResult& r) {
    return r.colony != results.front().colony || r.strategy != results.front().strategy;
  });
  SavePlot(MedianRunMap(graph, results.first(static_cast<size_t>(first - results.begin())),
                        UserLocale().decimalSeparator),
           file);
}

}  // namespace antpath

/*
 * Runs the summary command: the outputs are checked first, then the parts and traces are read and
 * joined, and the outputs are taken only once the joined study is accepted. WriteSummary then
 * writes the merged CSV and the plot before it prints the table. Errors of the first stage are
 * refusals; errors of the second discard the outputs and count as failures. A stop signal ends in
 * a third way, with the outputs discarded and the signal in the exit status.
 */
#include "batch/summary.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "batch/batch.h"
#include "batch/summary_inputs.h"
#include "batch/summary_options.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/stop_signals.h"
#include "study/outputs/study_outputs.h"
#include "study/outputs/study_report.h"
#include "study/parts/study_parts.h"
#include "study/pictures/plot.h"
#include "study/run/failure.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The outputs of the summary, checked as a study's are before anything is read.
std::unique_ptr<StudyOutputs> CheckedOutputs(const SummaryOptions& options) {
  // Parts and traces are both handed over as inputs, so the outputs are checked against the whole
  // set of files the summary reads.
  std::vector<fs::path> inputs = options.parts;
  inputs.insert(inputs.end(), options.traces.begin(), options.traces.end());
  return std::make_unique<StudyOutputs>(options.csv, options.plot, inputs);
}

/// The cycles of the changes the runs' world went through, from the first run.
std::vector<uint16_t> ChangeCycles(const std::vector<RunResult>& results) {
  std::vector<uint16_t> cycles;
  if (!results.empty())
    for (const ChangeResult& change : results.front().changes) cycles.push_back(change.cycle);
  return cycles;
}

/// The merged CSV and the plot, then the table; false, with no output file replaced, when a stop
/// signal came first.
bool WriteSummary(const JoinedStudy& study, StudyOutputs& outputs, const StudyConsole& console) {
  const std::string& separator = UserLocale().decimalSeparator;
  outputs.AllRunsFinished(study.results, study.optimum, study.settings);
  // The last point at which a signal stops the summary; one arriving later no longer keeps
  // Complete from running.
  if (StopSignal() != 0) return false;
  outputs.Complete(
      [&] {
        // The function captures locals by reference, so it has to be called before WriteSummary
        // returns.
        return ConvergencePlot(MedianCurves(study.results), study.optimum, separator,
                               ChangeMarks(ChangeCycles(study.results)));
      },
      {}, {});
  // Printed after Complete, so a failure to write the files leaves no table on out.
  console.out(StudyReport(study.results, study.colonies, study.optimum, separator) +
              ChangeReport(study.results, separator) + CoverageLine(study));
  return true;
}

}  // namespace

int RunSummary(const std::vector<std::string>& args, const StudyConsole& console) {
  SummaryOptions options;
  std::unique_ptr<StudyOutputs> outputs;
  std::optional<JoinedStudy> study;
  try {
    options = ParseSummaryOptions(args);
    if (options.help) {
      console.out(SummaryUsageText());
      return kBatchDone;
    }
    outputs = CheckedOutputs(options);
    study = JoinParts(ReadPartFiles(options.parts, options.allowRunning),
                      ReadPartFiles(options.traces, options.allowRunning));
    // May add a warning to the study, so it has to come before the warnings are printed below.
    CheckComplete(*study, options.allowMissing);
    // Take depends on the joined study: whether it has colonies, and how many changes its first
    // run records, 0 when there are no runs.
    outputs->Take(!study->colonies.empty(),
                  study->results.empty() ? 0 : study->results.front().changes.size());
  } catch (const AppError& error) {
    console.err(std::string(error.what()) + ".\n");
    return kBatchRefused;
  }
  for (const std::string& warning : study->warnings) console.err(warning + "\n");
  try {
    if (WriteSummary(*study, *outputs, console)) return kBatchDone;
  } catch (...) {
    outputs->Discard();
    console.err(FailureMessage(std::current_exception()) + ".\n");
    return kBatchFailed;
  }
  // Reached only when WriteSummary returned false, which means that a stop signal came.
  outputs->Discard();
  console.err("Souhrn přerušen signálem " + StopSignalName(StopSignal()) +
              ": žádný soubor výstupu nebyl nahrazen.\n");
  // The signal is added to the base status of 128: signal 15 gives 143.
  return kBatchStopped + StopSignal();
}

}  // namespace antpath

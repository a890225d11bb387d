#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "inputs/search_inputs.h"
#include "search/yard.h"
#include "study/run/progress_report.h"
#include "study/run/study_options.h"
#include "study/outputs/study_outputs.h"
#include "study/run/study_run.h"

namespace antpath {

/// Where a study writes its texts.
struct StudyConsole {
  std::function<void(std::string_view)> out;  ///< standard output
  std::function<void(std::string_view)> err;  ///< standard error
  ProgressShown progress = ProgressShown::kNone;  ///< of the runs, on err
};

/// What a study needs before its first run.
struct CheckedStudy {
  std::unique_ptr<tYard> model;      ///< read once for the whole study
  std::vector<SearchInputs> inputs;  ///< of every strategy
  std::unique_ptr<StudyOutputs> outputs;
};

/// The runs of a study: of every colony (the system's own one without colonies) and strategy.
size_t RunCount(const StudyOptions& options, size_t strategyCount);

/// Checks every input of the study and its outputs, and that the records of its runs fit in
/// the free space of their folder (RefuseRecordsBeyondFreeSpace), before the first run: raises
/// AppError with the message for the user when one is refused; none when the checks of the
/// search inputs refused them with a box, which has said why. A refusal leaves no file behind.
/// Makes --out the program folder.
std::optional<CheckedStudy> CheckStudy(const StudyOptions& options);

/// How far a study has come.
struct StudyProgress {
  size_t done = 0, total = 0;  ///< runs finished, runs in all
  double secondsLeft = 0;      ///< the mean time per finished run so far times the runs to go
};

/// The runs of a study in the study's order (colony by colony, in each strategy by strategy, run
/// 1 first) and which of them finished; a cancelled study keeps every run that finished.
struct StudyRuns {
  std::vector<RunResult> results;
  std::vector<bool> finished;
};

/// Follows a study's runs from outside while they are made.
struct StudyFollower {
  /// Called after each finished run on the thread of the worker that made it, one call at a
  /// time: the run's place in the study's order, its result, the study's progress.
  std::function<void(size_t index, const RunResult& result, const StudyProgress& progress)>
      runFinished;
  /// When set, from any thread, no run starts any more and the runs under way stop before their
  /// next ant step, leaving nothing of theirs.
  const std::atomic<bool>* cancel = nullptr;
};

/// The graph, settings and backdrops the checked study's runs share, prepared as RunStudy
/// prepares them for its workers.
std::unique_ptr<PreparedStudy> PrepareStudy(const StudyOptions& options,
                                            const CheckedStudy& checked);

/// The runs of the study on `prepared` (PrepareStudy) on worker threads as RunStudy makes them,
/// their records included, and no other output: each run keeps its trace and, without --seed,
/// takes its seed from the clock, so that a map's or an animation's median run can be made again.
StudyRuns RunFollowedStudy(const StudyOptions& options, const PreparedStudy& prepared,
                           const StudyFollower& follower);

/// Writes the outputs `options` names of the finished runs of `runs`, in their order: the CSV,
/// the trace, the plot, the maps and the animation RunStudy writes for the same runs (the maps'
/// and the animation's median runs made again from their seeds); a map of a colony and strategy
/// without a finished run is refused.
/// Raises AppError, leaving no CSV or trace behind, when StudyOutputs refuses an output or one
/// cannot be written. `model` and `inputs` as checked.
void ExportStudy(const StudyOptions& options, const tYard& model,
                 const std::vector<SearchInputs>& inputs, const PreparedStudy& prepared,
                 const StudyRuns& runs);

/// Runs the checked study on worker threads and writes the CSV, the trace, the plot, the map and
/// the summary table. Whatever error escapes a run, lack of memory included, ends the study with
/// its message on err and false; the records and rows written so far stay as they are. So does a
/// stop signal (StopSignal): no run starts any more, the runs under way stop before their next
/// ant step, and the rows of every finished run stay in the part files.
bool RunStudy(const StudyOptions& options, CheckedStudy checked, const StudyConsole& console);

}  // namespace antpath

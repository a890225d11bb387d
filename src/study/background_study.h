#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "study/run/run_result.h"
#include "study/run/study_options.h"
#include "study/run/study_run.h"
#include "study/study.h"

namespace antpath {

/// The files a finished or cancelled study is exported to, each written only when named.
struct StudyFiles {
  std::optional<std::filesystem::path> csv, trace, plot, pheromoneMap, animation;
  uint16_t animationEvery = 1;  ///< cycles between the animation's frames
};

/// A study run in the background, for the lab: the checked study's runs made on worker threads
/// as antpath-batch makes them (the same runs, results and records), followed run by run, with
/// its progress, and cancelled on request, keeping every run that finished. Exported, it writes
/// the files antpath-batch writes for the same study.
class BackgroundStudy {
 public:
  using RunFinished =
      std::function<void(size_t index, const RunResult& result, const StudyProgress& progress)>;

  /// Starts the study of `options`, checked by CheckStudy, on a thread of its own; its runs take
  /// options.jobs workers. `runFinished` is called after each finished run on the thread of the
  /// worker that made it, one call at a time.
  BackgroundStudy(StudyOptions options, CheckedStudy checked, RunFinished runFinished);
  /// Cancels the study and waits for its end.
  ~BackgroundStudy();
  BackgroundStudy(const BackgroundStudy&) = delete;
  BackgroundStudy& operator=(const BackgroundStudy&) = delete;

  /// No run starts any more and the runs under way stop before their next ant step; returns at
  /// once. Safe from any thread.
  void Cancel();
  /// The study has ended: every run finished, or it was cancelled, or an error ended it.
  bool Over() const { return over.load(); }
  /// Waits for the end of the study; the message of the error that ended it, empty when none
  /// did.
  std::string Wait();

  /// After Wait: every run in the study's order and which finished.
  const StudyRuns& Runs() const { return runs; }
  /// After Wait: writes `files` of the finished runs, as ExportStudy writes them; raises
  /// AppError when one is refused or cannot be written.
  void Export(const StudyFiles& files) const;
  /// After Wait: what the study's runs shared, to make one of them again; none when an error
  /// ended the study before it was made.
  std::shared_ptr<const PreparedStudy> Prepared() const { return prepared; }

 private:
  void Work();

  const StudyOptions options;
  const CheckedStudy checked;
  const RunFinished runFinished;
  std::atomic<bool> cancel = false;
  std::atomic<bool> over = false;
  std::shared_ptr<const PreparedStudy> prepared;
  StudyRuns runs;
  std::string failure;
  std::thread thread;  ///< last: it starts once everything it works with is made
};

}  // namespace antpath

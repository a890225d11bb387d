#include "batch/batch.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "batch/convert.h"
#include "batch/options.h"
#include "batch/refusal_hint.h"
#include "batch/scen.h"
#include "batch/summary.h"
#include "platform/app_error.h"
#include "platform/dialogs.h"
#include "platform/stop_signals.h"
#include "platform/version.h"
#include "study/study.h"

namespace antpath {

namespace {

/// The calling thread's boxes as lines on err for as long as it lives, each followed by what the
/// options should be instead (RefusalHint); a text shown before is not repeated, as the inputs
/// of every strategy pass the same checks.
class ConsoleDialogs {
 public:
  ConsoleDialogs(const StudyConsole& console, const BatchOptions& options)
      : console(console), options(options) {
    SetDialogHandler({.message = [this](const std::string& text) { Show(text); },
                      .question =
                          [this](const std::string& text) {
                            Show(text);
                            return false;
                          },
                      .error = [this](const std::string& text) { Show(text); }});
  }
  ConsoleDialogs(const ConsoleDialogs&) = delete;
  ConsoleDialogs& operator=(const ConsoleDialogs&) = delete;
  ~ConsoleDialogs() { SetDialogHandler({}); }

 private:
  void Show(const std::string& text) {
    if (shown.insert(text).second) console.err(text + "\n" + RefusalHint(text, options));
  }

  const StudyConsole& console;
  const BatchOptions& options;
  std::set<std::string> shown;
};

/// The console of the study the options ask for.
StudyConsole StudyConsoleFor(const BatchOptions& options, const StudyConsole& console) {
  StudyConsole study = console;
  if (options.quiet) study.progress = ProgressShown::kNone;
  if (options.progress && study.progress == ProgressShown::kNone)
    study.progress = ProgressShown::kLines;
  // With a --csv file the study's out carries the table alone, which gives way to the trace.
  if (options.traceToStandardOutput) study.out = console.err;
  return study;
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, const StudyConsole& console) {
  const CaughtStopSignals stopSignals;
  if (!args.empty() && args.front() == "summary")
    return RunSummary(std::vector<std::string>(args.begin() + 1, args.end()), console);
  if (!args.empty() && args.front() == "convert")
    return RunConvert(std::vector<std::string>(args.begin() + 1, args.end()), console);
  if (!args.empty() && args.front() == "scen")
    return RunScen(std::vector<std::string>(args.begin() + 1, args.end()), console);
  BatchOptions options;
  const ConsoleDialogs dialogs(console, options);
  std::optional<CheckedStudy> prepared;
  try {
    options = ParseOptions(args, std::thread::hardware_concurrency());
    if (options.help) {
      console.out(UsageText());
      return kBatchDone;
    }
    if (options.version) {
      console.out(VersionLine("antpath-batch"));
      return kBatchDone;
    }
    prepared = CheckStudy(options);
  } catch (const AppError& error) {
    console.err(std::string(error.what()) + ".\n" + RefusalHint(error.what(), options));
    return kBatchRefused;
  }
  if (!prepared) return kBatchRefused;
  if (RunStudy(options, std::move(*prepared), StudyConsoleFor(options, console))) return kBatchDone;
  return StopSignal() != 0 ? kBatchStopped + StopSignal() : kBatchFailed;
}

}  // namespace antpath

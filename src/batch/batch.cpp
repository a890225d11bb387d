#include "batch/batch.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "batch/convert.h"
#include "batch/options.h"
#include "batch/summary.h"
#include "platform/app_error.h"
#include "platform/dialogs.h"
#include "platform/stop_signals.h"
#include "platform/version.h"
#include "study/study.h"

namespace antpath {

namespace {

/// The calling thread's boxes as lines on err for as long as it lives; a text shown before is
/// not repeated, as the inputs of every strategy pass the same checks.
class ConsoleDialogs {
 public:
  explicit ConsoleDialogs(const StudyConsole& console) : console(console) {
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
    if (shown.insert(text).second) console.err(text + "\n");
  }

  const StudyConsole& console;
  std::set<std::string> shown;
};

}  // namespace

int RunBatch(const std::vector<std::string>& args, const StudyConsole& console) {
  const CaughtStopSignals stopSignals;
  if (!args.empty() && args.front() == "summary")
    return RunSummary(std::vector<std::string>(args.begin() + 1, args.end()), console);
  if (!args.empty() && args.front() == "convert")
    return RunConvert(std::vector<std::string>(args.begin() + 1, args.end()), console);
  const ConsoleDialogs dialogs(console);
  BatchOptions options;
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
    console.err(std::string(error.what()) + ".\n");
    return kBatchRefused;
  }
  if (!prepared) return kBatchRefused;
  if (RunStudy(options, std::move(*prepared), console)) return kBatchDone;
  return StopSignal() != 0 ? kBatchStopped + StopSignal() : kBatchFailed;
}

}  // namespace antpath

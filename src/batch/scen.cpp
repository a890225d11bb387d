/*
 * Runs the scen command in two stages that fail differently. The first parses the arguments,
 * answers the problems in memory and takes the CSV; an AppError there is a refusal. The second
 * only fills and completes the CSV, and whatever it throws is reported as a failure. The table is
 * printed last, so neither outcome leaves one on the console.
 */
#include "batch/scen.h"

#include <exception>
#include <optional>

#include "batch/batch.h"
#include "batch/scen_options.h"
#include "batch/scenario_answers.h"
#include "files/moving_ai_scenario.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "study/run/failure.h"
#include "study/outputs/table_output.h"

namespace antpath {

namespace {

std::string TitleLine(const ScenOptions& options, size_t problems) {
  return "Scénář " + options.scenario.string() + ": úloh " +
         FormatWhole(static_cast<int64_t>(problems)) +
         ", optima v buňkách mapy, robot 1 jednotka scény.\n";
}

}  // namespace

int RunScen(const std::vector<std::string>& args, const StudyConsole& console) {
  ScenOptions options;
  std::optional<TableOutput> csv;
  std::vector<ScenarioAnswer> answers;
  try {
    options = ParseScenOptions(args);
    if (options.help) {
      console.out(ScenUsageText());
      return kBatchDone;
    }
    const std::vector<ScenarioProblem> problems = ReadScenario(options.scenario);
    if (options.csv) {
      // The output is set up before the problems are answered, so a refusal by its constructor
      // costs no query time.
      std::vector<std::filesystem::path> inputs = MapsOfScenario(options.scenario, problems);
      inputs.push_back(options.scenario);
      csv.emplace("--csv", *options.csv, inputs);
    }
    answers = AnswerScenario(options.scenario, problems);
    if (csv) csv->Take(ScenarioCsvHeader());
  } catch (const AppError& error) {
    console.err(std::string(error.what()) + ".\n");
    return kBatchRefused;
  }
  try {
    if (csv) {
      csv->Append(ScenarioCsvRows(answers));
      csv->Complete();
    }
  } catch (...) {
    // Everything in this try block runs only when csv is set, so it holds a value whenever this
    // handler is entered.
    csv->Discard();
    console.err(FailureMessage(std::current_exception()) + ".\n");
    return kBatchFailed;
  }
  // A CSV written into the standard output keeps it to itself.
  (options.csv && IsStream(*options.csv) ? console.err : console.out)(
      TitleLine(options, answers.size()) + ScenarioTable(answers, UserLocale().decimalSeparator));
  return kBatchDone;
}

}  // namespace antpath

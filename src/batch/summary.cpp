/*
 * Joins the outputs of a study's parts and reports them as one study. RunSummary has two phases:
 * it first parses, checks the outputs and joins the parts, where an AppError means a refusal and
 * no output has been touched. It then prints the warnings and writes the files and the table,
 * where an exception means a failed output. The inputs are read completely before the first output
 * is opened.
 */
#include "batch/summary.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "batch/batch.h"
#include "batch/summary_options.h"
#include "platform/locale.h"
#include "study/csv_output.h"
#include "study/failure.h"
#include "study/picture_output.h"
#include "study/plot.h"
#include "study/refuse.h"
#include "study/row_output.h"
#include "study/study_parts.h"
#include "study/study_report.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

std::vector<PartText> Read(const std::vector<fs::path>& files) {
  std::vector<PartText> parts;
  for (const fs::path& file : files) {
    std::error_code error;
    // With an error code a missing file gives false and does not throw, so the user gets the
    // message that names it.
    if (!fs::is_regular_file(file, error))
      Refuse("Soubor části studie neexistuje: " + file.string());
    parts.push_back({file.string(), ReadFileBytes(file)});
  }
  return parts;
}

/// An output must not destroy an input, and its folder must exist.
void CheckOutput(const SummaryOptions& options, const char* option,
                 const std::optional<fs::path>& output) {
  if (!output) return;
  if (output->empty()) Refuse("Výstup volby " + std::string(option) + " nemá jméno souboru");
  std::error_code error;
  const fs::path folder = output->parent_path();
  // A bare name such as "all.csv" has an empty parent path and means the current folder, so there
  // is nothing to check.
  if (!folder.empty() && !fs::is_directory(folder, error))
    Refuse("Složka výstupu volby " + std::string(option) + " neexistuje: " + folder.string());
  std::vector<fs::path> inputs = options.parts;
  inputs.insert(inputs.end(), options.traces.begin(), options.traces.end());
  // fs::equivalent compares the files themselves, so an input is recognised under another spelling
  // or through a link. For an output that does not exist yet it gives false, and the output
  // passes.
  for (const fs::path& input : inputs)
    if (fs::equivalent(*output, input, error))
      Refuse("Výstup volby " + std::string(option) + " je vstupní soubor " + input.string());
}

/// The plot and the merged CSV must not be one file.
void CheckOutputsDiffer(const SummaryOptions& options) {
  if (!options.plot || !options.csv) return;
  std::error_code error;
  // Neither file has to exist yet, which rules out fs::equivalent. The normalised paths show that
  // "x.png" and "./x.png" are the same file.
  if (fs::weakly_canonical(*options.plot, error) == fs::weakly_canonical(*options.csv, error))
    Refuse("Volby --plot a --csv míří na týž soubor: " + options.csv->string());
}

/// The merged CSV and the plot, then the table.
void WriteSummary(const SummaryOptions& options, const JoinedStudy& study,
                  const StudyConsole& console) {
  const std::string& separator = UserLocale().decimalSeparator;
  if (options.csv) {
    // The whole CSV is the output's first and only text; a stream gets it in place.
    const RowOutput csv(*options.csv, ResultsCsv(study.results, study.optimum, study.settings));
    csv.Begin();
    csv.Sync();
    csv.Complete();
  }
  if (options.plot) {
    PictureOutput plot(*options.plot);
    // The picture is drawn and encoded before Commit, so a failure while drawing leaves the plot
    // uncommitted.
    plot.Prepare(PngBytes(ConvergencePlot(MedianCurves(study.results), study.optimum, separator),
                          *options.plot));
    plot.Commit();
  }
  // The table comes last, so it appears only after the requested files were written.
  console.out(StudyReport(study.results, study.colonies, study.optimum, separator));
}

}  // namespace

int RunSummary(const std::vector<std::string>& args, const StudyConsole& console) {
  SummaryOptions options;
  // Optional because it is filled inside the try block and used after it; both early returns leave
  // before it is dereferenced.
  std::optional<JoinedStudy> study;
  try {
    options = ParseSummaryOptions(args);
    if (options.help) {
      console.out(SummaryUsageText());
      return kBatchDone;
    }
    CheckOutput(options, "--csv", options.csv);
    CheckOutputsDiffer(options);
    CheckOutput(options, "--plot", options.plot);
    study = JoinParts(Read(options.parts), Read(options.traces));
  } catch (const AppError& error) {
    // Only an AppError counts as a refusal here; other exceptions pass on to the caller.
    console.err(std::string(error.what()) + ".\n");
    return kBatchRefused;
  }
  // Printed before writing, so the warnings are seen even when an output then fails.
  for (const std::string& warning : study->warnings) console.err(warning + "\n");
  try {
    WriteSummary(options, *study, console);
  } catch (...) {
    console.err(FailureMessage(std::current_exception()) + ".\n");
    return kBatchFailed;
  }
  return kBatchDone;
}

}  // namespace antpath

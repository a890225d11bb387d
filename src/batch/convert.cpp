/*
 * Turns one parsed command line into a written scene file and an exit status. Parsing, the check
 * of the output against the inputs and the building of the scene all finish before anything is
 * written, so a refusal leaves the output untouched. Writing has its own error handling, which
 * gives the second failure status.
 */
#include "batch/convert.h"

#include <exception>
#include <filesystem>

#include "batch/batch.h"
#include "batch/convert_options.h"
#include "files/scene_file.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/number_text.h"
#include "study/run/failure.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

void RefuseOutputOnInput(const ConvertOptions& options) {
  // Both sides are resolved before they are compared, so two spellings of one path count as the
  // same file. The scenario takes part only when it was given.
  const fs::path output = ResolvedPath(options.output);
  for (const std::optional<fs::path>& input :
       {std::optional<fs::path>(options.input), options.scenario})
    if (input && ResolvedPath(*input) == output)
      Refuse("Výstup " + options.output.string() + " je vstupem převodu, přepsat ho nelze");
}

void Write(const fs::path& output, const MapScene& scene) {
  // The whole text is built first, so an exception while formatting comes before the output is
  // touched.
  const std::string text = SceneFileText(scene);
  if (IsStream(output))
    Stream(output).Write(text);
  else
    ReplaceFileAtomically(output, text);
}

std::string WrittenLine(const ConvertOptions& options, const MapScene& scene) {
  return "Scéna " + options.output.string() + ": plocha " + FormatWhole(scene.sizeX) + " x " +
         FormatWhole(scene.sizeY) + ", překážek " +
         FormatWhole(static_cast<int64_t>(scene.boxes.size())) + ".\n";
}

}  // namespace

int RunConvert(const std::vector<std::string>& args, const StudyConsole& console) {
  ConvertOptions options;
  MapScene scene;
  try {
    options = ParseConvertOptions(args);
    if (options.help) {
      console.out(ConvertUsageText());
      return kBatchDone;
    }
    RefuseOutputOnInput(options);
    scene = ConvertedScene(options);
  } catch (const AppError& error) {
    console.err(std::string(error.what()) + ".\n");
    return kBatchRefused;
  }
  // Catches every exception, not just AppError: from here on the input was accepted, and a failure
  // means kBatchFailed instead of kBatchRefused.
  try {
    Write(options.output, scene);
  } catch (...) {
    console.err(FailureMessage(std::current_exception()) + ".\n");
    return kBatchFailed;
  }
  // A scene written into the standard output keeps it to itself.
  (IsStream(options.output) ? console.err : console.out)(WrittenLine(options, scene));
  return kBatchDone;
}

}  // namespace antpath

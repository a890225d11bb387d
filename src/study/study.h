#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "inputs/search_inputs.h"
#include "search/yard.h"
#include "study/study_options.h"
#include "study/study_outputs.h"

namespace antpath {

/// Where a study writes its texts.
struct StudyConsole {
  std::function<void(std::string_view)> out;  ///< standard output
  std::function<void(std::string_view)> err;  ///< standard error
  bool errIsTerminal = false;                 ///< then err carries a progress line
};

/// What a study needs before its first run.
struct CheckedStudy {
  std::unique_ptr<tYard> model;  ///< read once for the whole study
  bool modelHasValues;
  std::vector<SearchInputs> inputs;  ///< of every strategy
  std::unique_ptr<StudyOutputs> outputs;
};

/// Checks every input of the study and its outputs before the first run: raises AppError with
/// the message for the user when one is refused; none when the checks of the search inputs
/// refused them with a box, which has said why. A refusal leaves no file behind. Makes --out the
/// program folder.
std::optional<CheckedStudy> CheckStudy(const StudyOptions& options);

/// Runs the checked study on worker threads and writes the CSV, the trace, the plot, the map and
/// the summary table. Whatever error escapes a run, lack of memory included, ends the study with
/// its message on err and false; the records and rows written so far stay as they are.
bool RunStudy(const StudyOptions& options, CheckedStudy checked, const StudyConsole& console);

}  // namespace antpath

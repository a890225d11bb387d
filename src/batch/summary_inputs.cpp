/*
 * Reads the files of a study's parts into memory and judges whether the joined study is whole.
 * Each file is checked, tested for a study that still writes it, and read, in the order given.
 * Once the parts are joined, the study's text of what is missing decides between silence, a
 * warning and a refusal; an empty text means complete.
 */
#include "batch/summary_inputs.h"

#include <optional>
#include <system_error>

#include "platform/file_io.h"
#include "platform/output_lock.h"
#include "study/outputs/part_file.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotRead = "Soubor části studie nelze přečíst";

/// A regular file that can be read; the system's reason otherwise.
void CheckReadable(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  // Tested before the error code, which can be set for a missing file as well, so that such a file
  // gets the plainer message.
  if (status.type() == fs::file_type::not_found)
    Refuse("Soubor části studie neexistuje: " + file.string());
  if (error) FailOnFile(kCannotRead, file, error.value());
  if (!fs::is_regular_file(status))
    Refuse("Soubor části studie není obyčejný soubor: " + file.string());
}

/// Whether `file` is the part file of an output that a study holds now.
bool StillWritten(const fs::path& file) {
  // A file whose name is not that of a part file has no output to look up, so it never counts as
  // still written.
  const std::optional<fs::path> output = OutputOfPartFile(file);
  return output && OutputLockHeld(*output);
}

// Shared by the refusal and the warning of CheckComplete, so both give the same counts, for
// example 3 of 4 runs.
std::string Incomplete(const JoinedStudy& study) {
  return "souhrn má jen " + std::to_string(study.results.size()) + " z " +
         std::to_string(study.studyRuns) + " běhů studie rozdělené volbou --part: " + study.missing;
}

}  // namespace

std::vector<PartText> ReadPartFiles(const std::vector<fs::path>& files, bool allowRunning) {
  std::vector<PartText> parts;
  for (const fs::path& file : files) {
    CheckReadable(file);
    // The lock is tested before the file is read. The other way round, a study ending in between
    // would leave a text read in the middle of its writing marked as finished.
    const bool running = StillWritten(file);
    if (running && !allowRunning)
      Refuse("Soubor " + file.string() + " ještě zapisuje studie, která běží (drží zámek " +
             LockFileOf(*OutputOfPartFile(file)).string() +
             "): shrňte ho po jejím konci, nebo ho volba --allow-running přečte po poslední "
             "celý řádek");
    parts.push_back({file.string(), ReadWholeFile(file, kCannotRead), running});
  }
  return parts;
}

void CheckComplete(JoinedStudy& study, bool allowMissing) {
  if (study.missing.empty()) return;
  const std::string what = Incomplete(study);
  if (!allowMissing)
    Refuse("Studie není celá: " + what +
           ". Souhrn jen z přítomných běhů dovolí volba --allow-missing");
  // Kept in the study rather than printed, so that RunSummary shows it with the warnings from
  // joining.
  study.warnings.push_back("Varování: " + what + ".");
}

std::string CoverageLine(const JoinedStudy& study) {
  if (study.missing.empty()) return "";
  return "Souhrn obsahuje " + std::to_string(study.results.size()) + " z " +
         std::to_string(study.studyRuns) + " běhů studie.\n";
}

}  // namespace antpath

/*
 * Writes the CSV of one command: Take locks the file and begins its rows, Append adds to them, and
 * Complete or Discard ends the work. Append and Complete use the rows that Take created, so Take
 * has to succeed first.
 */
#include "study/outputs/table_output.h"

#include <utility>

#include "platform/file_io.h"
#include "study/run/refuse.h"
#include "study/outputs/study_outputs.h"

namespace antpath {

TableOutput::TableOutput(const char* option, std::filesystem::path file,
                         const std::vector<std::filesystem::path>& inputs)
    : option(option), file(std::move(file)) {
  // The parameter was moved from above, so the check reads the member.
  CheckCommandOutput(option, this->file, inputs);
}

void TableOutput::Refuse(const std::string& why) const {
  antpath::Refuse("Výstup volby " + std::string(option) + " " + why);
}

void TableOutput::Take(const std::string& header) {
  try {
    if (!IsStream(file)) {
      const std::filesystem::path folder = ResolvedPath(file).parent_path();
      RemoveStaleTemporaries(folder);
      RemoveStaleLocks(folder);
      if (std::optional<OutputLock> taken = OutputLock::Take(file)) lock.emplace(std::move(*taken));
    }
    // Without a lock a regular file gets no rows, which the test after the catch turns into a
    // refusal.
    if (lock || IsStream(file)) {
      rows.emplace(file, header);
      rows->Begin();
    }
  } catch (const AppError& error) {
    Discard();
    Refuse(std::string("nelze zapsat: ") + error.what());
  }
  if (!rows) Refuse("právě zapisuje jiný proces: " + file.string());
}

void TableOutput::Append(std::string_view text) const {
  rows->Append(text);
}

void TableOutput::Complete() const {
  rows->Sync();
  rows->Complete();
}

void TableOutput::Discard() {
  if (rows) rows->Discard();
  rows.reset();
  // The lock goes last, so the file is still held while its rows are discarded.
  lock.reset();
}

}  // namespace antpath

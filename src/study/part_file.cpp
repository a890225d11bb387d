/*
 * Claims a free name by creating the file, then appends to it and finally renames it. Sync belongs
 * between the last Append and Complete, so that the rows reach the disk before the name changes.
 */
#include "study/part_file.h"

#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

#include "platform/file_io.h"

namespace antpath {

namespace {

std::filesystem::path PartName(const std::filesystem::path& file, int attempt) {
  std::filesystem::path part = file;
  part += ".antpath-" + std::to_string(getpid());
  if (attempt > 1) part += "-" + std::to_string(attempt);
  part += ".part";
  return part;
}

}  // namespace

PartFile::PartFile(std::filesystem::path file) : file(std::move(file)) {
  // A false result moves on to the next numbered name.
  for (int attempt = 1;; ++attempt) {
    part = PartName(this->file, attempt);
    if (CreateNewFile(part, part)) return;
  }
}

void PartFile::Append(std::string_view rows) const {
  AppendWhole(part, rows);
}

void PartFile::Sync() const {
  SyncFile(part, file);
}

void PartFile::Complete() const {
  RenameFile(part, file);
}

// Errors are dropped, so a part file that is already gone does no harm.
void PartFile::Discard() const {
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
}

}  // namespace antpath

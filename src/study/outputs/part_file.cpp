/*
 * Grows an output under a part name beside its final file: the constructor claims a free name,
 * rows are appended and synced there, and a rename ends the work. OutputOfPartFile parses the
 * names that PartName builds, so the two must change together.
 */
#include "study/outputs/part_file.h"

#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

#include "platform/file_io.h"

namespace antpath {

namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::filesystem::path PartName(const std::filesystem::path& file, int attempt) {
  std::filesystem::path part = file;
  part += ".antpath-" + std::to_string(getpid());
  if (attempt > 1) part += "-" + std::to_string(attempt);
  part += ".part";
  return part;
}

}  // namespace

PartFile::PartFile(std::filesystem::path file) : file(std::move(file)) {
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

void PartFile::Discard() const {
  // A part file that cannot be removed is left without an error, so cleanup can run while another
  // failure is being handled.
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
}

std::optional<std::filesystem::path> OutputOfPartFile(const std::filesystem::path& part) {
  constexpr std::string_view kMark = ".antpath-", kEnd = ".part";
  const std::string name = part.filename().string();
  // The last mark counts, so an output whose own name holds one still parses:
  // a.antpath-1.part.antpath-7-2.part has the number 7-2 and the output a.antpath-1.part.
  const size_t mark = name.rfind(kMark);
  if (mark == std::string::npos || mark == 0 || !name.ends_with(kEnd)) return std::nullopt;
  const std::string_view number = std::string_view(name).substr(
      mark + kMark.size(), name.size() - kEnd.size() - mark - kMark.size());
  const size_t dash = number.find('-');
  if (!IsDigits(number.substr(0, dash)) ||
      (dash != std::string_view::npos && !IsDigits(number.substr(dash + 1))))
    return std::nullopt;
  return part.parent_path() / name.substr(0, mark);
}

}  // namespace antpath

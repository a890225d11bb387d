#include "study/part_file.h"

#include <system_error>
#include <utility>

#include "platform/file_io.h"

namespace antpath {

PartFile::PartFile(std::filesystem::path file) : file(std::move(file)) {
  part = this->file;
  part += ".part";
  WriteFileBytes(part, "");
}

void PartFile::Append(std::string_view rows) const {
  AppendWhole(part, rows);
}

void PartFile::Complete() const {
  RenameFile(part, file);
}

void PartFile::Discard() const {
  std::error_code ignored;
  std::filesystem::remove(part, ignored);
}

}  // namespace antpath

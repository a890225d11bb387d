#pragma once

#include <filesystem>
#include <string_view>

namespace antpath {

/// An output that grows as the study goes: FILE.part, created at once so that an output that
/// cannot be written is found before the first run, grows by whole rows and takes the name FILE
/// when the study is complete. A killed study leaves its finished rows in FILE.part; a failure
/// never touches an earlier FILE. Every failure raises AppError naming the file.
class PartFile {
 public:
  explicit PartFile(std::filesystem::path file);

  /// Appends the rows whole, flushed to the file system at once.
  void Append(std::string_view rows) const;
  /// FILE.part becomes FILE.
  void Complete() const;
  /// Removes FILE.part: the study never started.
  void Discard() const;

 private:
  std::filesystem::path file;
  std::filesystem::path part;
};

}  // namespace antpath

#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace antpath {

/// An output that grows as the study goes, in its part file beside FILE: FILE.antpath-PID.part
/// (PID the number of the process; FILE.antpath-PID-2.part and so on when that name is taken),
/// created new at once, so that it never replaces a file and an output that cannot be written is
/// found before the first run. It grows by whole rows and takes the name FILE when the study is
/// complete. A study that ends early leaves its finished rows in the part file; a failure never
/// touches an earlier FILE. Every failure raises AppError naming the file.
class PartFile {
 public:
  explicit PartFile(std::filesystem::path file);

  /// Appends the rows whole, flushed to the file system at once.
  void Append(std::string_view rows) const;
  /// Flushes the part file to the disk, before it becomes FILE.
  void Sync() const;
  /// The part file becomes FILE.
  void Complete() const;
  /// Removes the part file: the study never started.
  void Discard() const;

  const std::filesystem::path& Path() const { return part; }

 private:
  std::filesystem::path file;
  std::filesystem::path part;
};

/// The output FILE of which `part` is the part file (FILE.antpath-PID.part or
/// FILE.antpath-PID-N.part); none for any other name.
std::optional<std::filesystem::path> OutputOfPartFile(const std::filesystem::path& part);

}  // namespace antpath

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace antpath {

/// Whole-file access in binary mode. Every failure raises AppError with a Czech text that
/// names the file.

/// Whether anything stands at the path; a path that cannot be examined counts as free.
bool PathExists(const std::filesystem::path& path);

/// The file's bytes, at most maxBytes of them from its start, or nothing when it does not exist
/// or cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

/// Creates the file or replaces its contents.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

/// Writes a temporary file beside `path` and renames it onto `path`; an existing `path` is
/// replaced only by a complete file.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Gives the file `from` the name `to`, replacing what stood there.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Appends the bytes whole or not at all, under an exclusive lock on the file that other
/// processes respect too: a write that fails truncates the file back to its length before and
/// raises AppError. Earlier bytes never change. A missing file is created.
void AppendWhole(const std::filesystem::path& path, std::string_view bytes);

/// A complete file under a hidden temporary name in `folder`, removed when the object goes. It
/// stands for `shownName`, the file the user knows, which every error names.
class TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& folder, std::string_view bytes,
                const std::filesystem::path& shownName);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  /// Gives the file the name `path` as well, unless something already stands there (false).
  /// The name appears with the whole file or not at all, also for other processes.
  bool LinkAs(const std::filesystem::path& path) const;

 private:
  std::filesystem::path path;
};

}  // namespace antpath

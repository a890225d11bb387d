#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace antpath {

/// Whole-file access in binary mode. Every failure raises AppError with a Czech text that
/// names the file.

/// What a test sees of this module's writes that must reach the disk in order: every flush of a
/// file to the disk and every rename, with the paths, on the calling thread. None by default.
struct FileEvents {
  std::function<void(const std::filesystem::path& file)> synced;
  std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)> renamed;
};
void SetFileEvents(FileEvents events);

/// Raises AppError "<what>: <file> (<the system's reason for error>)", for example
/// "Soubor nelze vytvořit: /home/eva/model/model1.txt (Is a directory)".
[[noreturn]] void FailOnFile(const char* what, const std::filesystem::path& file, int error);

/// Whether anything stands at the path; a path that cannot be examined counts as free.
bool PathExists(const std::filesystem::path& path);

/// `path` by its folder and its name: the folder absolute and resolved (links, `.` and `..`) as
/// far as it exists, then the name as it is, not followed. Two names of one file of one folder
/// resolve alike, also before the file exists.
std::filesystem::path ResolvedPath(const std::filesystem::path& path);

/// Whether `path` is written as a stream, in place: it exists and is neither a regular file nor
/// a folder (a character device, a FIFO), or it is the file that the standard output or the
/// standard error writes into.
bool IsStream(const std::filesystem::path& path);

/// The file's bytes, at most maxBytes of them from its start, or nothing when it does not exist
/// or cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

/// The file's bytes; raises AppError "<what>: <file> (<the system's reason>)" when it cannot be
/// opened or read (a folder, a file without permission to read).
std::string ReadWholeFile(const std::filesystem::path& path, const char* what);

/// Creates the file or replaces its contents.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

/// Writes a temporary file beside `path` and renames it onto `path`; an existing `path` is
/// replaced only by a complete file.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// Gives the file `from` the name `to`, replacing what stood there.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Creates an empty file at `path` unless something stands there already (false), atomically
/// also against other processes; an error names `shownName`.
bool CreateNewFile(const std::filesystem::path& path, const std::filesystem::path& shownName);

/// Flushes the file to the disk, so that a name given to it afterwards never points at data
/// still in flight; an error names `shownName`.
void SyncFile(const std::filesystem::path& path, const std::filesystem::path& shownName);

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

  /// Appends the bytes to the file; a write that fails raises AppError and may leave part of them.
  void Append(std::string_view bytes) const;
  /// Gives the file the name `path` as well, unless something already stands there (false).
  /// The name appears with the whole file or not at all, also for other processes.
  bool LinkAs(const std::filesystem::path& path) const;
  /// Flushes the file to the disk (SyncFile).
  void Sync() const;
  /// Gives the file the name `path` instead, replacing what stood there with the whole file.
  void ReplaceOnto(const std::filesystem::path& path) const;

 private:
  std::filesystem::path path;
  std::filesystem::path shown;  ///< the file the user knows
};

/// Removes every hidden temporary file of TemporaryFile in `folder` whose process has ended: a
/// process killed while it wrote leaves them. Processes are told apart by their number on this
/// machine, so a folder shared with other machines is not to be swept.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

/// A stream (see IsStream) open for writing: bytes go into it as they are written, with no helper
/// file and no rename. The standard output and error are written through their own descriptors,
/// so that the bytes take their turn with what the program prints there.
class Stream {
 public:
  /// Raises AppError naming `path` when it cannot be opened; a FIFO waits for its reader.
  explicit Stream(const std::filesystem::path& path);
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream();

  /// Writes every byte or raises AppError naming the stream.
  void Write(std::string_view bytes) const;

 private:
  std::filesystem::path path;
  int descriptor;
};

}  // namespace antpath

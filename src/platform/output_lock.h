#pragma once

#include <filesystem>
#include <optional>

namespace antpath {

/// Holds an output file for one process at a time: an exclusive lock (flock) on the hidden lock
/// file `.NAME.antpath-lock` beside the file NAME, created when missing and removed when its
/// holder lets go. Every process that asks for the lock of the same name respects it, and the
/// kernel lets go of it when the holder ends, however it ends; a lock file left by a killed
/// holder is taken over or removed by the next process. The locks of one machine: over a network
/// file system shared by several machines they are not to be relied on.
class OutputLock {
 public:
  /// The lock of `file`, or none while another holder has it. Raises AppError naming the lock
  /// file when it cannot be created or opened, or when what stands there is no regular file (a
  /// link, which is never followed, a folder, a FIFO).
  static std::optional<OutputLock> Take(const std::filesystem::path& file);
  OutputLock(OutputLock&& other) noexcept;
  OutputLock& operator=(OutputLock&&) = delete;
  ~OutputLock();

  /// The lock file, which stands beside the output while the lock is held.
  const std::filesystem::path& LockFile() const { return lockFile; }

 private:
  OutputLock(std::filesystem::path lockFile, int descriptor);

  std::filesystem::path lockFile;
  int descriptor;  ///< -1 once moved from
};

/// A process's hold on a folder it works in: a shared lock (flock) on the folder itself, which
/// any number of processes have at once and the kernel lets go of when the holder ends, however
/// it ends. RemoveUnheldFolder leaves a held folder standing.
class FolderHold {
 public:
  /// The hold of `folder`, or none when it does not stand (any more); waits while a process
  /// sweeps or removes it. A folder that cannot be opened or locked gets a hold that holds
  /// nothing.
  static std::optional<FolderHold> Take(const std::filesystem::path& folder);
  FolderHold(FolderHold&& other) noexcept;
  FolderHold& operator=(FolderHold&& other) noexcept;
  ~FolderHold();

 private:
  explicit FolderHold(int descriptor) : descriptor(descriptor) {}

  int descriptor;  ///< -1 once moved from, or holding nothing
};

/// Removes `folder` when it is empty and no process holds it (FolderHold); false when it stays.
bool RemoveUnheldFolder(const std::filesystem::path& folder) noexcept;

/// The lock file of `file`: `.NAME.antpath-lock` in the resolved folder of `file` (ResolvedPath).
std::filesystem::path LockFileOf(const std::filesystem::path& file);

/// Whether a process holds the lock of `file` (OutputLock) now: a study is writing it. Asks
/// without taking the lock and creates nothing.
bool OutputLockHeld(const std::filesystem::path& file);

/// Removes every lock file in `folder` that no process holds; none while another process takes a
/// lock in the folder or holds it (FolderHold), when a lock file without a holder may be new. A
/// lock file this process cannot open (another user's) or that is no regular file stays.
void RemoveStaleLocks(const std::filesystem::path& folder);

}  // namespace antpath

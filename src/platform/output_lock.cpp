#include "platform/output_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/app_error.h"
#include "platform/file_io.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLockSuffix = ".antpath-lock";

[[noreturn]] void FailNoRegularFile(const fs::path& path) {
  throw AppError("Soubor nelze zamknout, není to obyčejný soubor: " + path.string());
}

/// Whether the descriptor still holds the file at `path`: the holder before may have removed it
/// after the descriptor was opened, and a new one may stand there.
bool StillNamed(int descriptor, const fs::path& path) {
  struct stat open {
  }, named{};
  return fstat(descriptor, &open) == 0 && stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

/// A lock file open for reading and writing, as a network file system that makes flock's
/// exclusive lock a lock of the file's bytes needs it (flock(2)); one that another user left
/// read-only is opened for reading, which a lock of this machine needs no more than. A link is
/// not followed and a FIFO not waited for: the lock file must be a regular file of its own.
int OpenLockFile(const fs::path& path, int openFlags) {
  openFlags |= O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int descriptor = open(path.c_str(), O_RDWR | openFlags, 0666);
  if (descriptor < 0 && errno == EACCES)
    descriptor = open(path.c_str(), O_RDONLY | openFlags, 0666);
  if (descriptor < 0 && errno == ELOOP) FailNoRegularFile(path);
  struct stat status {};
  if (descriptor >= 0 && (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
    close(descriptor);
    FailNoRegularFile(path);
  }
  return descriptor;
}

/// The file or folder at `path`, open with `openFlags` and locked by flock's `operation`, or -1
/// while another holder has it (with LOCK_NB) or when it is missing and not to be created
/// (O_CREAT). A holder may remove the file while it holds it, so a lock taken on a file no longer
/// named so is let go and taken again on the file that stands there now.
int LockedDescriptor(const fs::path& path, int openFlags, int operation) {
  for (;;) {
    const int descriptor = (openFlags & O_DIRECTORY) != 0
                               ? open(path.c_str(), O_RDONLY | O_CLOEXEC | openFlags)
                               : OpenLockFile(path, openFlags);
    if (descriptor < 0) {
      const bool create = (openFlags & O_CREAT) != 0;
      if (!create && errno == ENOENT) return -1;
      FailOnFile(create ? "Soubor nelze vytvořit" : "Soubor nelze otevřít", path, errno);
    }
    int locked = 0;
    while ((locked = flock(descriptor, operation)) != 0 && errno == EINTR) {
    }
    const int error = errno;
    if (locked == 0 && StillNamed(descriptor, path)) return descriptor;
    close(descriptor);
    if (locked != 0 && error == EWOULDBLOCK) return -1;
    if (locked != 0) FailOnFile("Soubor nelze zamknout", path, error);
  }
}

/// A descriptor, closed when the object goes; -1 for none.
class ClosedAtEnd {
 public:
  explicit ClosedAtEnd(int descriptor) : descriptor(descriptor) {}
  ClosedAtEnd(const ClosedAtEnd&) = delete;
  ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;
  ~ClosedAtEnd() {
    if (descriptor >= 0) close(descriptor);
  }
  bool Open() const { return descriptor >= 0; }
  /// Takes a shared lock without waiting, let go when the object goes: 0, or the error.
  int TryShared() const { return flock(descriptor, LOCK_SH | LOCK_NB) == 0 ? 0 : errno; }

 private:
  int descriptor;
};

/// `path` open with `openFlags` and locked for this process alone, or -1 while another holds it
/// or when it cannot be opened or locked at all.
int LockedOrNone(const fs::path& path, int openFlags) noexcept {
  try {
    return LockedDescriptor(path, openFlags, LOCK_EX | LOCK_NB);
  } catch (const AppError&) {
    return -1;
  }
}

/// `folder` open and locked for this process alone, or -1 while another holds it or when it
/// cannot be locked at all.
int FolderAlone(const fs::path& folder) noexcept {
  return LockedOrNone(folder, O_DIRECTORY);
}

}  // namespace

fs::path LockFileOf(const fs::path& file) {
  const fs::path resolved = ResolvedPath(file);
  return resolved.parent_path() / ("." + resolved.filename().string() + std::string(kLockSuffix));
}

bool OutputLockHeld(const fs::path& file) {
  const ClosedAtEnd lock(
      open(LockFileOf(file).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  return lock.Open() && lock.TryShared() == EWOULDBLOCK;
}

std::optional<OutputLock> OutputLock::Take(const fs::path& file) {
  const fs::path lockFile = LockFileOf(file);
  // The folder is held while the lock is taken, so that no sweep takes the new lock for stale.
  const std::optional<FolderHold> folder = FolderHold::Take(lockFile.parent_path());
  const int descriptor = LockedDescriptor(lockFile, O_CREAT, LOCK_EX | LOCK_NB);
  if (descriptor < 0) return std::nullopt;
  return OutputLock(lockFile, descriptor);
}

OutputLock::OutputLock(fs::path lockFile, int descriptor)
    : lockFile(std::move(lockFile)), descriptor(descriptor) {}

OutputLock::OutputLock(OutputLock&& other) noexcept
    : lockFile(std::move(other.lockFile)), descriptor(std::exchange(other.descriptor, -1)) {}

OutputLock::~OutputLock() {
  if (descriptor < 0) return;
  unlink(lockFile.c_str());
  close(descriptor);
}

void RemoveStaleLocks(const fs::path& folder) {
  // While another process takes a lock here, a lock file without a holder may be its new one.
  const ClosedAtEnd sweeping(FolderAlone(folder));
  if (!sweeping.Open()) return;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with('.') || !name.ends_with(kLockSuffix)) continue;
    // What cannot be opened (another user's lock, no regular file) is no lock of this process's.
    const int descriptor = LockedOrNone(entry->path(), 0);
    if (descriptor < 0) continue;
    unlink(entry->path().c_str());
    close(descriptor);
  }
}

std::optional<FolderHold> FolderHold::Take(const fs::path& folder) {
  int descriptor = -1;
  try {
    descriptor = LockedDescriptor(folder, O_DIRECTORY, LOCK_SH);
    if (descriptor < 0) return std::nullopt;
  } catch (const AppError&) {
    // A folder this process cannot open or lock (a network file system may lock no folders) is
    // worked in without a hold.
  }
  return FolderHold(descriptor);
}

FolderHold::FolderHold(FolderHold&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)) {}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept {
  std::swap(descriptor, other.descriptor);
  return *this;
}

FolderHold::~FolderHold() {
  if (descriptor >= 0) close(descriptor);
}

bool RemoveUnheldFolder(const fs::path& folder) noexcept {
  const ClosedAtEnd held(FolderAlone(folder));
  return held.Open() && rmdir(folder.c_str()) == 0;
}

}  // namespace antpath

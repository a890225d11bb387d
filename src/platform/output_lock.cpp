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

namespace antpath {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLockSuffix = ".antpath-lock";

/// Whether the descriptor still holds the file at `path`: the holder before may have removed it
/// after the descriptor was opened, and a new one may stand there.
bool StillNamed(int descriptor, const fs::path& path) {
  struct stat open {
  }, named{};
  return fstat(descriptor, &open) == 0 && stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

/// The file or folder at `path`, open with `openFlags` and locked by flock's `operation`, or -1
/// while another holder has it or when it is missing and not to be created (O_CREAT). A holder
/// may remove the file while it holds it, so a lock taken on a file no longer named so is let go
/// and taken again on the file that stands there now.
int LockedDescriptor(const fs::path& path, int openFlags, int operation) {
  for (;;) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | openFlags, 0666);
    if (descriptor < 0) {
      const bool create = (openFlags & O_CREAT) != 0;
      if (!create && errno == ENOENT) return -1;
      throw AppError((create ? "Soubor nelze vytvořit: " : "Soubor nelze otevřít: ") +
                     path.string() + " (" + std::generic_category().message(errno) + ")");
    }
    int locked = 0;
    while ((locked = flock(descriptor, operation | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const int error = errno;
    if (locked == 0 && StillNamed(descriptor, path)) return descriptor;
    close(descriptor);
    if (locked != 0 && error == EWOULDBLOCK) return -1;
    if (locked != 0)
      throw AppError("Soubor nelze zamknout: " + path.string() + " (" +
                     std::generic_category().message(error) + ")");
  }
}

}  // namespace

fs::path LockFileOf(const fs::path& file) {
  std::error_code ignored;
  const fs::path folder = fs::weakly_canonical(fs::absolute(file, ignored).parent_path(), ignored);
  return folder / ("." + file.filename().string() + std::string(kLockSuffix));
}

std::optional<OutputLock> OutputLock::Take(const fs::path& file) {
  const fs::path lockFile = LockFileOf(file);
  const int descriptor = LockedDescriptor(lockFile, O_CREAT, LOCK_EX);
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
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with('.') || !name.ends_with(kLockSuffix)) continue;
    const int descriptor = LockedDescriptor(entry->path(), 0, LOCK_EX);
    if (descriptor < 0) continue;
    unlink(entry->path().c_str());
    close(descriptor);
  }
}

std::optional<FolderHold> FolderHold::Take(const fs::path& folder) {
  const int descriptor = LockedDescriptor(folder, O_DIRECTORY, LOCK_SH);
  if (descriptor < 0) return std::nullopt;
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
  int descriptor = -1;
  try {
    descriptor = LockedDescriptor(folder, O_DIRECTORY, LOCK_EX);
  } catch (const AppError&) {
    return false;
  }
  if (descriptor < 0) return false;
  const bool removed = rmdir(folder.c_str()) == 0;
  close(descriptor);
  return removed;
}

}  // namespace antpath

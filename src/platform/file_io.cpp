#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "platform/app_error.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

FileEvents events;

constexpr const char* kCannotCreate = "Soubor nelze vytvořit";
constexpr const char* kCannotWrite = "Do souboru nelze zapsat";
constexpr const char* kCannotReplace = "Soubor nelze nahradit";

/// Writes every byte to the descriptor; a write that stops short raises the error.
void WriteAll(int descriptor, std::string_view bytes, const fs::path& shownName) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) FailOnFile(kCannotWrite, shownName, written < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

/// An open descriptor that is closed on every path out; Close reports the failure of the last
/// buffered write, which the kernel may keep until then.
class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags, const fs::path& shownName)
      : path(path),
        shownName(shownName),
        descriptor(open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0666)) {
    if (descriptor < 0) FailOnFile(kCannotCreate, shownName, errno);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  void Write(std::string_view bytes) { WriteAll(descriptor, bytes, shownName); }

  /// The file's length now.
  off_t Length() const {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) FailOnFile(kCannotWrite, shownName, errno);
    return status.st_size;
  }

  /// Cuts the file back to `length` bytes; a failure is hidden behind the one being reported.
  void TruncateTo(off_t length) noexcept {
    while (ftruncate(descriptor, length) != 0 && errno == EINTR) {
    }
  }

  /// Holds an exclusive lock on the file, against other processes too, until it is closed.
  void Lock() {
    while (flock(descriptor, LOCK_EX) != 0)
      if (errno != EINTR) FailOnFile(kCannotWrite, shownName, errno);
  }

  void Sync() {
    if (fsync(descriptor) != 0) FailOnFile(kCannotWrite, shownName, errno);
    if (events.synced) events.synced(path);
  }

  void Close() {
    const int result = close(descriptor);
    descriptor = -1;
    if (result != 0 && errno != EINTR) FailOnFile(kCannotWrite, shownName, errno);
  }

 private:
  fs::path path;
  fs::path shownName;  ///< the file the user knows, named in every error
  int descriptor;
};

/// The temporary file beside `path` that ReplaceFileAtomically writes first. A leftover of an
/// interrupted replacement is overwritten by the next one.
fs::path TemporaryBeside(const fs::path& path) {
  fs::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

/// Temporary names are hidden, so that a leftover of a killed process is never taken for a file
/// of the system's, and hold the process and a count, so that no two writers share one.
std::atomic<uint64_t> temporaryCount{0};

fs::path NextTemporaryName(const fs::path& folder) {
  return folder / (".antpath-" + std::to_string(getpid()) + "-" + std::to_string(++temporaryCount));
}

/// The number of the process that made the temporary file `name`, 0 for any other name.
pid_t ProcessOfTemporary(const std::string& name) {
  constexpr std::string_view prefix = ".antpath-";
  if (!name.starts_with(prefix)) return 0;
  pid_t pid = 0;
  const char* end = name.data() + name.size();
  const auto [rest, error] = std::from_chars(name.data() + prefix.size(), end, pid);
  if (error != std::errc() || rest == end || *rest != '-') return 0;
  uint64_t count = 0;
  const auto [last, countError] = std::from_chars(rest + 1, end, count);
  return countError == std::errc() && last == end ? pid : 0;
}

bool ProcessEnded(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// The standard output or error when `status` is the file it writes into, else -1.
int StandardDescriptorOf(const struct stat& status) {
  for (const int standard : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat open {};
    if (fstat(standard, &open) == 0 && SameInode(open, status)) return standard;
  }
  return -1;
}

}  // namespace

void FailOnFile(const char* what, const fs::path& file, int error) {
  throw AppError(std::string(what) + ": " + file.string() + " (" +
                 std::generic_category().message(error) + ")");
}

bool PathExists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

fs::path ResolvedPath(const fs::path& path) {
  std::error_code ignored;
  const fs::path absolute = fs::absolute(path, ignored);
  const fs::path folder = fs::weakly_canonical(absolute.parent_path(), ignored);
  return (folder.empty() ? absolute.parent_path() : folder) / absolute.filename();
}

bool IsStream(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
  return !S_ISREG(status.st_mode) || StandardDescriptorOf(status) >= 0;
}

std::string ReadFileBytes(const fs::path& path, size_t maxBytes) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {};
  std::string bytes;
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && status.st_size > 0)
    bytes.reserve(std::min(static_cast<size_t>(status.st_size), maxBytes));
  char buffer[1 << 16];
  while (bytes.size() < maxBytes) {
    const ssize_t got = read(descriptor, buffer, std::min(sizeof buffer, maxBytes - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) bytes.clear();
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(descriptor);
  return bytes;
}

std::string ReadWholeFile(const fs::path& path, const char* what) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) FailOnFile(what, path, errno);
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      close(descriptor);
      FailOnFile(what, path, error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(descriptor);
  return bytes;
}

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  OpenFile file(path, O_CREAT | O_TRUNC, path);
  file.Write(bytes);
  file.Close();
}

void ReplaceFileAtomically(const fs::path& path, std::string_view bytes) {
  const fs::path temporary = TemporaryBeside(path);
  try {
    OpenFile file(temporary, O_CREAT | O_TRUNC, path);
    file.Write(bytes);
    file.Sync();  // the new name must never point at data still in flight
    file.Close();
    RenameFile(temporary, path);
  } catch (const AppError&) {
    std::error_code ignored;
    if (!fs::is_directory(temporary, ignored)) fs::remove(temporary, ignored);
    throw;
  }
}

void SetFileEvents(FileEvents watched) {
  events = std::move(watched);
}

void RenameFile(const fs::path& from, const fs::path& to) {
  if (rename(from.c_str(), to.c_str()) != 0) FailOnFile(kCannotReplace, to, errno);
  if (events.renamed) events.renamed(from, to);
}

bool CreateNewFile(const fs::path& path, const fs::path& shownName) {
  const int descriptor = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  if (descriptor < 0 && errno == EEXIST) return false;
  if (descriptor < 0) FailOnFile(kCannotCreate, shownName, errno);
  close(descriptor);
  return true;
}

void SyncFile(const fs::path& path, const fs::path& shownName) {
  OpenFile file(path, 0, shownName);
  file.Sync();
  file.Close();
}

void AppendWhole(const fs::path& path, std::string_view bytes) {
  OpenFile file(path, O_CREAT | O_APPEND, path);
  file.Lock();
  const off_t before = file.Length();
  try {
    file.Write(bytes);
  } catch (const AppError&) {
    file.TruncateTo(before);
    throw;
  }
  file.Close();
}

TemporaryFile::TemporaryFile(const fs::path& folder, std::string_view bytes,
                             const fs::path& shownName)
    : shown(shownName) {
  // A name left by an earlier process of the same number is passed over.
  do {
    path = NextTemporaryName(folder);
  } while (!CreateNewFile(path, shownName));
  try {
    OpenFile file(path, 0, shownName);
    file.Write(bytes);
    file.Close();
  } catch (const AppError&) {
    std::error_code ignored;
    fs::remove(path, ignored);
    throw;
  }
}

TemporaryFile::~TemporaryFile() {
  std::error_code ignored;
  fs::remove(path, ignored);
}

void TemporaryFile::Append(std::string_view bytes) const {
  OpenFile file(path, O_APPEND, shown);
  file.Write(bytes);
  file.Close();
}

bool TemporaryFile::LinkAs(const fs::path& name) const {
  if (link(path.c_str(), name.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  FailOnFile(kCannotCreate, name, errno);
}

void TemporaryFile::Sync() const {
  SyncFile(path, shown);
}

void TemporaryFile::ReplaceOnto(const fs::path& name) const {
  RenameFile(path, name);
}

void RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const pid_t pid = ProcessOfTemporary(entry->path().filename().string());
    std::error_code ignored;
    if (pid > 0 && ProcessEnded(pid)) fs::remove(entry->path(), ignored);
  }
}

Stream::Stream(const fs::path& path) : path(path) {
  struct stat status {};
  const int standard = stat(path.c_str(), &status) == 0 ? StandardDescriptorOf(status) : -1;
  descriptor = standard >= 0 ? fcntl(standard, F_DUPFD_CLOEXEC, 0)
                             : open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) FailOnFile(kCannotWrite, path, errno);
}

Stream::~Stream() {
  close(descriptor);
}

void Stream::Write(std::string_view bytes) const {
  WriteAll(descriptor, bytes, path);
}

}  // namespace antpath

#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/app_error.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// "<what>: <file> (<the system's reason>)", for example
/// "Soubor nelze vytvořit: /home/eva/model/model1.txt (Is a directory)".
[[noreturn]] void Fail(const char* what, const fs::path& file, int error) {
  throw AppError(std::string(what) + ": " + file.string() + " (" +
                 std::generic_category().message(error) + ")");
}

constexpr const char* kCannotCreate = "Soubor nelze vytvořit";
constexpr const char* kCannotWrite = "Do souboru nelze zapsat";
constexpr const char* kCannotReplace = "Soubor nelze nahradit";

/// An open descriptor that is closed on every path out; Close reports the failure of the last
/// buffered write, which the kernel may keep until then.
class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags, const fs::path& shownName)
      : shownName(shownName), descriptor(open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0666)) {
    if (descriptor < 0) Fail(kCannotCreate, shownName, errno);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(descriptor, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) Fail(kCannotWrite, shownName, written < 0 ? errno : ENOSPC);
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void Sync() {
    if (fsync(descriptor) != 0) Fail(kCannotWrite, shownName, errno);
  }

  void Close() {
    const int result = close(descriptor);
    descriptor = -1;
    if (result != 0 && errno != EINTR) Fail(kCannotWrite, shownName, errno);
  }

 private:
  fs::path shownName;  ///< the file the user knows, named in every error
  int descriptor;
};

void WriteWhole(const fs::path& path, int flags, std::string_view bytes) {
  OpenFile file(path, flags, path);
  file.Write(bytes);
  file.Close();
}

/// The temporary file beside `path` that ReplaceFileAtomically writes first. A leftover of an
/// interrupted replacement is overwritten by the next one.
fs::path TemporaryBeside(const fs::path& path) {
  fs::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

}  // namespace

bool PathExists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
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

void WriteFileBytes(const fs::path& path, std::string_view bytes) {
  WriteWhole(path, O_CREAT | O_TRUNC, bytes);
}

void AppendFileBytes(const fs::path& path, std::string_view bytes) {
  WriteWhole(path, O_CREAT | O_APPEND, bytes);
}

void ReplaceFileAtomically(const fs::path& path, std::string_view bytes) {
  const fs::path temporary = TemporaryBeside(path);
  try {
    OpenFile file(temporary, O_CREAT | O_TRUNC, path);
    file.Write(bytes);
    file.Sync();  // the new name must never point at data still in flight
    file.Close();
    if (rename(temporary.c_str(), path.c_str()) != 0) Fail(kCannotReplace, path, errno);
  } catch (const AppError&) {
    std::error_code ignored;
    if (!fs::is_directory(temporary, ignored)) fs::remove(temporary, ignored);
    throw;
  }
}

}  // namespace antpath

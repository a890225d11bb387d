#include "platform/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

namespace antpath {

namespace {

namespace fs = std::filesystem;

std::mutex folderAccess;
std::optional<fs::path> replacedFolder;  ///< guarded by folderAccess

/// A variable's value when it holds an absolute path; the XDG rules ignore a relative one.
std::optional<fs::path> AbsolutePathIn(const EnvironmentLookup& variable, const char* name) {
  const char* value = variable(name);
  if (value == nullptr || !fs::path(value).is_absolute()) return std::nullopt;
  return fs::path(value);
}

/// HOME, or without it the user's entry in the password database (read by the reentrant call:
/// the workers of a study ask for the folder at once).
fs::path HomeFolder(const EnvironmentLookup& variable) {
  if (const std::optional<fs::path> home = AbsolutePathIn(variable, "HOME")) return *home;
  passwd entry{};
  passwd* user = nullptr;
  std::vector<char> strings(16384);
  getpwuid_r(getuid(), &entry, strings.data(), strings.size(), &user);
  return user != nullptr && user->pw_dir != nullptr ? fs::path(user->pw_dir) : fs::path("/");
}

bool CanMakeFilesIn(const fs::path& folder) {
  return access(folder.c_str(), W_OK) == 0;
}

}  // namespace

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  // Without /proc the working folder is the best guess of where the program was started.
  if (error) return fs::current_path(error);
  return program.parent_path();
}

fs::path ProgramFolder() {
  {
    const std::lock_guard<std::mutex> lock(folderAccess);
    if (replacedFolder) return *replacedFolder;
  }
  const fs::path executableFolder = ExecutableFolder();
  const fs::path folder =
      FilesFolderFor(executableFolder, CanMakeFilesIn(executableFolder), std::getenv);
  if (folder != executableFolder) {
    std::error_code ignored;  // a folder that cannot be made shows as the failure of a file in it
    fs::create_directories(folder, ignored);
  }
  return folder;
}

void SetProgramFolder(const fs::path& folder) {
  const std::lock_guard<std::mutex> lock(folderAccess);
  replacedFolder = folder.lexically_normal();  // "/a//b" would double separators in every path
}

fs::path FilesFolderFor(const fs::path& executableFolder, bool writable,
                        const EnvironmentLookup& variable) {
  if (writable && executableFolder.filename() != "bin") return executableFolder;
  const std::optional<fs::path> dataHome = AbsolutePathIn(variable, "XDG_DATA_HOME");
  return dataHome.value_or(HomeFolder(variable) / ".local" / "share") / "antpath";
}

}  // namespace antpath

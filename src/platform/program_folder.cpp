#include "platform/program_folder.h"

#include <mutex>
#include <optional>

namespace antpath {

namespace {

std::mutex folderAccess;
std::optional<std::filesystem::path> replacedFolder;  ///< guarded by folderAccess

}  // namespace

std::filesystem::path ProgramFolder() {
  {
    const std::lock_guard<std::mutex> lock(folderAccess);
    if (replacedFolder) return *replacedFolder;
  }
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without /proc the working folder is the best guess of where the program was started.
  if (error) return std::filesystem::current_path(error);
  return program.parent_path();
}

void SetProgramFolder(const std::filesystem::path& folder) {
  const std::lock_guard<std::mutex> lock(folderAccess);
  replacedFolder =
      folder.lexically_normal();  // "/a//b" would double separators in every path built on it
}

}  // namespace antpath

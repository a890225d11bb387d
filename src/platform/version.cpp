#include "platform/version.h"

namespace antpath {

// ANTPATH_VERSION and ANTPATH_COMMIT come from CMake: the project's version and `git describe`
// of the tree when it was configured.
std::string VersionLine(std::string_view program) {
  return VersionLine(program, ANTPATH_VERSION, ANTPATH_COMMIT);
}

std::string VersionLine(std::string_view program, std::string_view version,
                        std::string_view commit) {
  std::string line = std::string(program) + " " + std::string(version);
  if (!commit.empty()) line += " (git " + std::string(commit) + ")";
  return line + "\n";
}

}  // namespace antpath

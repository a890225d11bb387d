#pragma once

#include <filesystem>
#include <optional>

namespace antpath {

/// The set-up file the lab last saved or opened, kept in the user's settings of antpath-lab
/// (QSettings), so that the next start can offer it; none when it no longer exists.
std::optional<std::filesystem::path> LastSetupFile();
void RememberSetupFile(const std::filesystem::path& file);

}  // namespace antpath

#pragma once

#include <filesystem>

namespace antpath {

/// The folder that holds the running program; the saved models and the run records live in it.
std::filesystem::path ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

}  // namespace antpath

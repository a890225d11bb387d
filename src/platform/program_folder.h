#pragma once

#include <filesystem>

#include "platform/environment.h"

namespace antpath {

/// The folder that holds the running program file.
std::filesystem::path ExecutableFolder();

/// The folder of the saved models (model/) and the run records (Reseni/): FilesFolderFor the
/// running program, made when missing, unless SetProgramFolder has replaced it.
std::filesystem::path ProgramFolder();
void SetProgramFolder(const std::filesystem::path& folder);

/// Where a program in `executableFolder` keeps its files. A build or a copy keeps them beside
/// itself. An installed program, one whose folder is called bin or cannot take new files
/// (`writable` false), keeps them in the user's data folder: $XDG_DATA_HOME/antpath when that
/// variable holds an absolute path, else ~/.local/share/antpath.
std::filesystem::path FilesFolderFor(const std::filesystem::path& executableFolder, bool writable,
                                     const EnvironmentLookup& variable);

}  // namespace antpath

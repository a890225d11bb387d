/*
 * Checks where the program looks for its own folder and where it keeps its files. ProgramFolder is
 * tested first as it stands and then under a ScopedProgramFolder, which replaces it for a scope;
 * FilesFolderFor is given the folder, its writability and the environment as arguments, so no real
 * installation is needed.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "fake_environment.h"
#include "seams.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

// Runs first in its program: nothing has replaced the folder yet.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
  const fs::path folder = ProgramFolder();
  EXPECT_TRUE(folder.is_absolute());
  // This is the name of the test executable itself; renaming the build target means changing it
  // here.
  EXPECT_TRUE(fs::exists(folder / "program_folder_test")) << folder;
}

TEST(ProgramFolder, ReplacedFolderJoinsWithoutDoubledSeparators) {
  const fs::path saved = ProgramFolder();
  {
    const ScopedProgramFolder replaced("/srv//antpath/");
    // Compared as text, since paths compare element by element and would hide a doubled separator.
    EXPECT_EQ((ProgramFolder() / "model" / "model1.txt").string(), "/srv/antpath/model/model1.txt");
  }
  // The replacement ended with the block above.
  EXPECT_EQ(ProgramFolder(), saved);
}

TEST(ProgramFolder, AnInstalledProgramKeepsItsFilesInTheUsersDataFolder) {
  struct Case {
    const char* name;
    const char* executableFolder;
    bool writable;
    std::map<std::string, std::string> variables;
    const char* filesFolder;
  };
  // Being writable is not enough to keep files beside the program: /usr/bin as root goes to the
  // data folder, /tmp/run does not. XDG_DATA_HOME counts only when it is an absolute path;
  // otherwise .local/share under HOME is used.
  const Case cases[] = {
      {"a build",
       "/home/ana/antpath/build/release/src",
       true,
       {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/home/ana/data"}},
       "/home/ana/antpath/build/release/src"},
      {"a copy in a folder of its own", "/tmp/run", true, {{"HOME", "/home/ana"}}, "/tmp/run"},
      {"under /usr, writable only for root",
       "/usr/bin",
       true,
       {{"HOME", "/root"}, {"XDG_DATA_HOME", "/root/data"}},
       "/root/data/antpath"},
      {"under a prefix of the user's",
       "/home/ana/.local/bin",
       true,
       {{"HOME", "/home/ana"}},
       "/home/ana/.local/share/antpath"},
      {"in a folder that takes no files",
       "/opt/antpath",
       false,
       {{"HOME", "/home/ana"}},
       "/home/ana/.local/share/antpath"},
      {"an empty XDG_DATA_HOME",
       "/usr/bin",
       false,
       {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", ""}},
       "/home/ana/.local/share/antpath"},
      {"a relative XDG_DATA_HOME",
       "/usr/bin",
       false,
       {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "data"}},
       "/home/ana/.local/share/antpath"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilesFolderFor(c.executableFolder, c.writable, FakeEnvironment(c.variables)),
              fs::path(c.filesFolder))
        << c.name;
}

}  // namespace

}  // namespace antpath

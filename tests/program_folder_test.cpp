/*
 * Checks that the program folder is absolute and holds the running test program, and that a
 * replacement lasts for its scope only. Doubled and trailing slashes in the replacement must not
 * show up in paths joined to it.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "seams.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

// Runs first in its program: nothing has replaced the folder yet.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
  const fs::path folder = ProgramFolder();
  EXPECT_TRUE(folder.is_absolute());
  EXPECT_TRUE(fs::exists(folder / "program_folder_test")) << folder;
}

TEST(ProgramFolder, ReplacedFolderJoinsWithoutDoubledSeparators) {
  const fs::path saved = ProgramFolder();
  {
    const ScopedProgramFolder replaced("/srv//antpath/");
    EXPECT_EQ((ProgramFolder() / "model" / "model1.txt").string(), "/srv/antpath/model/model1.txt");
  }
  EXPECT_EQ(ProgramFolder(), saved);
}

}  // namespace

}  // namespace antpath

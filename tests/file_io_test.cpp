#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "error_text.h"
#include "file_size_limit.h"
#include "platform/app_error.h"
#include "seams.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The system's text for an error number, in the language the test runs in.
std::string Reason(int error) {
  return std::generic_category().message(error);
}

class FileIo : public testing::Test {
 protected:
  void SetUp() override {
    folder =
        fs::temp_directory_path() / ("file_io_test_" + std::to_string(getpid()) + "_" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(FileIo, WritesReadsAndAppendsBytesUnchanged) {
  const fs::path file = folder / "a.txt";
  const std::string bytes("line 1\r\nline\x00 2\n\r\n\x9A\xFF", 20);
  WriteFileBytes(file, bytes);
  EXPECT_EQ(ReadFileBytes(file), bytes);
  WriteFileBytes(file, "short");
  EXPECT_EQ(ReadFileBytes(file), "short") << "a write replaces the whole contents";
  AppendWhole(file, "\r\nmore");
  EXPECT_EQ(ReadFileBytes(file), "short\r\nmore");
  AppendWhole(folder / "new.txt", "x");
  EXPECT_EQ(ReadFileBytes(folder / "new.txt"), "x") << "append creates a missing file";
}

// A file is named by its folder, resolved as far as it exists, and its own name: the names of one
// file resolve alike also before it exists, and a link is followed as a folder, never as the name.
TEST_F(FileIo, NamesOfOneFileResolveAlike) {
  fs::create_directory(folder / "sub");
  fs::create_directory_symlink(folder / "sub", folder / "link");
  fs::create_symlink(folder / "elsewhere.csv", folder / "named.csv");
  const ScopedCurrentFolder here(folder);
  const fs::path real = fs::canonical(folder);
  struct Case {
    const char* name;
    fs::path path, resolved;
  };
  const Case cases[] = {
      {"a relative name", "x.csv", real / "x.csv"},
      {"through this folder", "./x.csv", real / "x.csv"},
      {"through a folder and back", "sub/../x.csv", real / "x.csv"},
      {"through a missing folder and back", "new/../x.csv", real / "x.csv"},
      {"absolute", folder / "x.csv", real / "x.csv"},
      {"through a linked folder", "link/x.csv", real / "sub" / "x.csv"},
      {"in a missing folder", "new/x.csv", real / "new" / "x.csv"},
      {"a link of the name itself", "named.csv", real / "named.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvedPath(c.path), c.resolved) << c.name;
}

TEST_F(FileIo, ReadingWhatIsNoFileGivesNothing) {
  EXPECT_EQ(ReadFileBytes(folder / "missing.txt"), "");
  EXPECT_EQ(ReadFileBytes(folder), "");
}

// Root may write anywhere, so every failure is made by the file system's shape: a missing
// folder or a folder standing where the file should be.
TEST_F(FileIo, EveryFailureNamesTheFile) {
  const fs::path missingFolder = folder / "missing" / "a.txt";
  const fs::path directory = folder / "dir";
  fs::create_directory(directory);
  struct Case {
    const char* name;
    std::function<void()> action;
    std::string message;
  };
  const Case cases[] = {
      {"write into a missing folder", [&] { WriteFileBytes(missingFolder, "x"); },
       "Soubor nelze vytvořit: " + missingFolder.string() + " (" + Reason(ENOENT) + ")"},
      {"write onto a folder", [&] { WriteFileBytes(directory, "x"); },
       "Soubor nelze vytvořit: " + directory.string() + " (" + Reason(EISDIR) + ")"},
      {"append onto a folder", [&] { AppendWhole(directory, "x"); },
       "Soubor nelze vytvořit: " + directory.string() + " (" + Reason(EISDIR) + ")"},
      {"replace in a missing folder", [&] { ReplaceFileAtomically(missingFolder, "x"); },
       "Soubor nelze vytvořit: " + missingFolder.string() + " (" + Reason(ENOENT) + ")"},
      {"replace a folder", [&] { ReplaceFileAtomically(directory, "x"); },
       "Soubor nelze nahradit: " + directory.string() + " (" + Reason(EISDIR) + ")"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.message) << c.name;
}

TEST_F(FileIo, ReplacementLeavesOnlyTheCompleteFile) {
  const fs::path file = folder / "model1.txt";
  ReplaceFileAtomically(file, "first");
  ReplaceFileAtomically(file, "second\r\n");
  EXPECT_EQ(ReadFileBytes(file), "second\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
      << "no temporary file stays behind";
}

TEST_F(FileIo, FailedReplacementKeepsTheOldFile) {
  const fs::path file = folder / "model1.txt";
  WriteFileBytes(file, "old");
  fs::create_directory(folder / "model1.txt.tmp");  // where the new contents would be written
  EXPECT_NE(ErrorOf([&] { ReplaceFileAtomically(file, "new"); }), "");
  EXPECT_EQ(ReadFileBytes(file), "old");
  EXPECT_TRUE(fs::is_directory(folder / "model1.txt.tmp")) << "only our own file is removed";
}

TEST_F(FileIo, FailedRenameRemovesTheTemporaryFile) {
  const fs::path target = folder / "taken";
  fs::create_directories(target / "inside");  // a non-empty folder cannot be renamed onto
  EXPECT_NE(ErrorOf([&] { ReplaceFileAtomically(target, "new"); }), "");
  EXPECT_FALSE(fs::exists(folder / "taken.tmp"));
}

// The first write stops at the limit, the second fails: the rest of the bytes is never lost
// silently.
TEST_F(FileIo, WriteCutShortNamesTheFile) {
  const fs::path file = folder / "model1.txt";
  WriteFileBytes(file, "old");
  const std::string expected =
      "Do souboru nelze zapsat: " + file.string() + " (" + Reason(EFBIG) + ")";
  std::string writeError, replaceError;
  {
    const FileSizeLimit limit(10);
    replaceError = ErrorOf([&] { ReplaceFileAtomically(file, std::string(100, 'x')); });
    writeError = ErrorOf([&] { WriteFileBytes(folder / "other.txt", std::string(100, 'x')); });
  }
  EXPECT_EQ(replaceError, expected);
  EXPECT_EQ(ReadFileBytes(file), "old") << "the old file stays whole";
  EXPECT_FALSE(fs::exists(folder / "model1.txt.tmp"));
  EXPECT_EQ(writeError, "Do souboru nelze zapsat: " + (folder / "other.txt").string() + " (" +
                            Reason(EFBIG) + ")");
  EXPECT_EQ(ReadFileBytes(folder / "other.txt"), std::string(10, 'x'));
}

// An append that does not fit is taken back: the next line never glues onto half of this one.
TEST_F(FileIo, AppendLandsWholeOrIsTakenBack) {
  const fs::path file = folder / "res.txt";
  WriteFileBytes(file, "earlier\r\n");
  std::string error;
  {
    const FileSizeLimit limit(12);
    error = ErrorOf([&] { AppendWhole(file, "20.000 1 5 0\r\n"); });
    AppendWhole(file, "N\r\n");
  }
  EXPECT_EQ(error, "Do souboru nelze zapsat: " + file.string() + " (" + Reason(EFBIG) + ")");
  EXPECT_EQ(ReadFileBytes(file), "earlier\r\nN\r\n");
  AppendWhole(folder / "new.txt", "first\r\n");
  EXPECT_EQ(ReadFileBytes(folder / "new.txt"), "first\r\n") << "a missing file is created";
}

// A temporary file takes a name with its whole content or not at all, and goes with its object.
TEST_F(FileIo, TemporaryFileLinksOnlyToAFreeNameAndLeavesNothing) {
  WriteFileBytes(folder / "taken.jpg", "earlier");
  {
    const TemporaryFile snapshot(folder, "picture", folder / "9-5-7.jpg");
    EXPECT_FALSE(snapshot.LinkAs(folder / "taken.jpg"));
    EXPECT_TRUE(snapshot.LinkAs(folder / "9-5-7.jpg"));
    EXPECT_FALSE(snapshot.LinkAs(folder / "9-5-7.jpg"));
  }
  EXPECT_EQ(ReadFileBytes(folder / "taken.jpg"), "earlier");
  EXPECT_EQ(ReadFileBytes(folder / "9-5-7.jpg"), "picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
      << "no temporary stays behind";
  {
    const FileSizeLimit limit(3);
    EXPECT_EQ(
        ErrorOf([&] { TemporaryFile(folder, "picture", folder / "9-5-8.jpg"); }),
        "Do souboru nelze zapsat: " + (folder / "9-5-8.jpg").string() + " (" + Reason(EFBIG) + ")");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// A writer whose append fails takes its bytes back under the lock: another process appending
// meanwhile loses nothing. The failing writer is a process of its own, held to a file size below
// the file's length, so that every append it makes fails at once and is taken back.
TEST_F(FileIo, AnAppendTakenBackLosesNothingOfAnotherWriter) {
  const fs::path file = folder / "res.txt", stop = folder / "stop";
  WriteFileBytes(file, std::string(100, 'h') + "\r\n");
  const pid_t failing = fork();
  ASSERT_GE(failing, 0);
  if (failing == 0) {
    const FileSizeLimit limit(50);
    while (!PathExists(stop)) {
      try {
        AppendWhole(file, std::string(4096, 'x'));
      } catch (const AppError&) {
      }
    }
    _exit(0);
  }
  constexpr int kLines = 2000;
  std::string expected = std::string(100, 'h') + "\r\n";
  for (int line = 0; line < kLines; ++line) {
    const std::string text = "line " + std::to_string(line) + "\r\n";
    AppendWhole(file, text);
    expected += text;
  }
  WriteFileBytes(stop, "");
  int status = 0;
  waitpid(failing, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFileBytes(file), expected);
}

// Every rename of a file this module wrote follows a flush of that file to the disk: a name must
// never point at data still in flight.
TEST_F(FileIo, EveryRenameFollowsASyncOfTheFile) {
  std::vector<std::string> events;
  const ScopedFileEvents watch(
      {.synced = [&](const fs::path& path) { events.push_back("sync " + path.string()); },
       .renamed =
           [&](const fs::path& from, const fs::path& to) {
             events.push_back("rename " + from.string() + " " + to.string());
           }});
  ReplaceFileAtomically(folder / "model1.txt", "model");
  const TemporaryFile picture(folder, "png", folder / "p.png");
  picture.Sync();
  picture.ReplaceOnto(folder / "p.png");
  ASSERT_EQ(events.size(), 4u);
  for (size_t i = 1; i < events.size(); i += 2) {
    const std::string renamed = events[i].substr(std::string("rename ").size());
    EXPECT_TRUE(events[i].starts_with("rename ")) << events[i];
    EXPECT_EQ(events[i - 1], "sync " + renamed.substr(0, renamed.find(' '))) << events[i];
  }
}

}  // namespace

}  // namespace antpath

#include "platform/output_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch_files.h"
#include "platform/app_error.h"
#include "seams.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

class OutputLockTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  fs::path Path(const char* name) const { return fs::path(folder.path().toStdString()) / name; }

  QTemporaryDir folder;
};

TEST_F(OutputLockTest, OneHolderAtATimeAndNoLockFileAfterwards) {
  const fs::path csv = Path("r.csv");
  {
    const std::optional<OutputLock> first = OutputLock::Take(csv);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->LockFile(), LockFileOf(csv));
    EXPECT_EQ(first->LockFile().filename(), ".r.csv.antpath-lock");
    EXPECT_FALSE(OutputLock::Take(csv).has_value()) << "held, also against this process";
    EXPECT_FALSE(OutputLock::Take(Path(".") / "r.csv").has_value()) << "by another path";
    EXPECT_TRUE(OutputLock::Take(Path("other.csv")).has_value());
  }
  EXPECT_FALSE(fs::exists(LockFileOf(csv)));
  EXPECT_TRUE(OutputLock::Take(csv).has_value()) << "let go";
}

// Holders come and go on many threads at once, each removing the lock file as it lets go: never
// do two hold the lock together.
TEST_F(OutputLockTest, HoldersComingAndGoingNeverHoldItTogether) {
  const fs::path csv = Path("r.csv");
  std::atomic<int> holders = 0, most = 0, taken = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 400; ++i) {
        const std::optional<OutputLock> lock = OutputLock::Take(csv);
        if (!lock) continue;
        ++taken;
        const int now = ++holders;
        most = std::max(most.load(), now);
        std::this_thread::yield();
        --holders;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(most, 1);
  EXPECT_GT(taken, 8);
  EXPECT_FALSE(fs::exists(LockFileOf(csv)));
}

// A lock file that nobody holds, as a killed holder leaves it, goes; a held one stays.
TEST_F(OutputLockTest, StaleLockFilesAreRemovedHeldOnesStay) {
  const std::optional<OutputLock> held = OutputLock::Take(Path("held.csv"));
  ASSERT_TRUE(held.has_value());
  close(open(LockFileOf(Path("left.csv")).c_str(), O_CREAT | O_WRONLY, 0666));
  close(open(Path("user.txt").c_str(), O_CREAT | O_WRONLY, 0666));
  RemoveStaleLocks(Path(""));
  EXPECT_TRUE(fs::exists(held->LockFile()));
  EXPECT_FALSE(fs::exists(LockFileOf(Path("left.csv"))));
  EXPECT_TRUE(fs::exists(Path("user.txt")));
  EXPECT_TRUE(OutputLock::Take(Path("left.csv")).has_value());
}

// Sweeps of stale locks go on while other threads take the locks of outputs of their own: no
// take is refused for a lock a sweep held, and a held folder is not swept.
TEST_F(OutputLockTest, ASweepNeverTakesANewLockForAStaleOne) {
  std::atomic<int> refused = 0, taken = 0;
  std::atomic<bool> over = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      while (!over) RemoveStaleLocks(Path(""));
    });
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      const fs::path own = Path(("r" + std::to_string(t) + ".csv").c_str());
      for (int i = 0; i < 2000; ++i) (OutputLock::Take(own) ? taken : refused)++;
    });
  for (size_t t = 4; t < threads.size(); ++t) threads[t].join();
  over = true;
  for (size_t t = 0; t < 4; ++t) threads[t].join();
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(taken, 8000);

  close(open(LockFileOf(Path("left.csv")).c_str(), O_CREAT | O_WRONLY, 0666));
  {
    const std::optional<FolderHold> held = FolderHold::Take(Path(""));
    ASSERT_TRUE(held.has_value());
    RemoveStaleLocks(Path(""));
    EXPECT_TRUE(fs::exists(LockFileOf(Path("left.csv"))));
  }
  RemoveStaleLocks(Path(""));
  EXPECT_FALSE(fs::exists(LockFileOf(Path("left.csv"))));
}

// Whatever else stands at an output's lock name, a link (to a file that is missing or one that
// is there), a folder or a FIFO, is no lock: the output is refused, nothing is made or opened
// through it, and it stays as it was.
TEST_F(OutputLockTest, ALockNameThatIsNoRegularFileIsRefusedAndFollowedNowhere) {
  const fs::path target = Path("target.txt");
  struct Case {
    const char* name;
    void (*plant)(const fs::path& lock, const fs::path& target);
  };
  const Case cases[] = {
      {"a link to a missing file",
       [](const fs::path& lock, const fs::path& target) { fs::create_symlink(target, lock); }},
      {"a link to a file",
       [](const fs::path& lock, const fs::path& target) {
         std::ofstream(target) << "kept";
         fs::create_symlink(target, lock);
       }},
      {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
      {"a FIFO", [](const fs::path& lock, const fs::path&) { mkfifo(lock.c_str(), 0666); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path csv = Path("r.csv"), lock = LockFileOf(csv);
    c.plant(lock, target);
    const fs::file_type planted = fs::symlink_status(lock).type();
    const std::string before = FileText(target);
    EXPECT_THROW(OutputLock::Take(csv), AppError);
    EXPECT_EQ(fs::symlink_status(lock).type(), planted);
    EXPECT_EQ(FileText(target), before) << "nothing made or written through the link";
    EXPECT_EQ(fs::exists(target), !before.empty());
    fs::remove(lock);
    fs::remove(target);
  }
}

// A sweep leaves alone what it cannot open or what is no lock file, a folder or a link of that
// name, and the study beside it takes its own output's lock all the same.
TEST_F(OutputLockTest, ASweepPassesOverWhatItCannotTakeForALock) {
  fs::create_directory(LockFileOf(Path("folder.csv")));
  fs::create_symlink(Path("nowhere"), LockFileOf(Path("link.csv")));
  close(open(LockFileOf(Path("left.csv")).c_str(), O_CREAT | O_WRONLY, 0666));
  EXPECT_NO_THROW(RemoveStaleLocks(Path("")));
  EXPECT_TRUE(fs::is_directory(LockFileOf(Path("folder.csv"))));
  EXPECT_TRUE(fs::is_symlink(LockFileOf(Path("link.csv"))));
  EXPECT_FALSE(fs::exists(LockFileOf(Path("left.csv"))));
  EXPECT_FALSE(fs::exists(Path("nowhere")));
  EXPECT_TRUE(OutputLock::Take(Path("r.csv")).has_value());
}

// A killed study of another user run with umask 077 leaves in a shared folder a lock file that
// this process may not open at all: the sweep leaves it to its owner, and this process takes the
// lock of its own output beside it.
TEST_F(OutputLockTest, ASweepLeavesALockItMayNotOpen) {
  fs::permissions(Path(""), fs::perms::all | fs::perms::sticky_bit);
  const fs::path lock = LockFileOf(Path("other.csv"));
  close(open(lock.c_str(), O_CREAT | O_WRONLY, 0600));
  // Made by root, the lock is another user's for nobody; made by this user, no mode lets it in.
  if (geteuid() != 0) fs::permissions(lock, fs::perms::none);
  const ScopedNobodyForRoot nobody;
  if (geteuid() == 0) GTEST_SKIP() << "root opens a file whatever its mode and cannot be nobody";
  EXPECT_NO_THROW(RemoveStaleLocks(Path("")));
  EXPECT_TRUE(fs::exists(lock));
  EXPECT_TRUE(OutputLock::Take(Path("r.csv")).has_value());
}

// A folder goes only while it is empty and nobody holds it; a hold on a folder that has gone is
// none.
TEST_F(OutputLockTest, AHeldFolderStaysAnUnheldEmptyOneGoes) {
  const fs::path records = Path("Reseni");
  fs::create_directory(records);
  {
    const std::optional<FolderHold> held = FolderHold::Take(records);
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(FolderHold::Take(records).has_value()) << "a hold is shared";
    EXPECT_FALSE(RemoveUnheldFolder(records));
    EXPECT_TRUE(fs::exists(records));
  }
  close(open((records / "z.txt").c_str(), O_CREAT | O_WRONLY, 0666));
  EXPECT_FALSE(RemoveUnheldFolder(records)) << "not empty";
  fs::remove(records / "z.txt");
  EXPECT_TRUE(RemoveUnheldFolder(records));
  EXPECT_FALSE(fs::exists(records));
  EXPECT_FALSE(FolderHold::Take(records).has_value());
  EXPECT_FALSE(RemoveUnheldFolder(records));
}

/// Whether a lock of a thread or process waits for the flock of inode `inode` (/proc/locks marks
/// a waiter "->").
bool LockWaitsOn(ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string name = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("-> FLOCK") != std::string::npos && line.find(name) != std::string::npos)
      return true;
  return false;
}

// A hold waits while a sweep has the folder alone. The sweep renames it away and makes a new one
// of the name, on the same device: the hold must be the new folder's, not the one it opened.
TEST_F(OutputLockTest, AHoldTakenWhileTheFolderIsReplacedHoldsTheNewOne) {
  const fs::path records = Path("Reseni");
  fs::create_directory(records);
  const int sweep = open(records.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(sweep, 0);
  ASSERT_EQ(flock(sweep, LOCK_EX), 0);
  struct stat opened {};
  ASSERT_EQ(fstat(sweep, &opened), 0);
  std::future<std::optional<FolderHold>> hold =
      std::async(std::launch::async, [&records] { return FolderHold::Take(records); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!LockWaitsOn(opened.st_ino)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the hold never waited for the sweep";
    std::this_thread::yield();
  }
  fs::rename(records, Path("old"));
  fs::create_directory(records);
  close(sweep);
  const std::optional<FolderHold> held = hold.get();
  ASSERT_TRUE(held.has_value());
  EXPECT_FALSE(RemoveUnheldFolder(records)) << "the folder standing there is held";
  EXPECT_TRUE(fs::exists(records));
}

}  // namespace

}  // namespace antpath

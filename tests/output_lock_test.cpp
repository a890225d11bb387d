#include "platform/output_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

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

}  // namespace

}  // namespace antpath

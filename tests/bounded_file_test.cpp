/*
 * Checks ReadBoundedFile against real entries in a temporary folder: content within the limit
 * comes back whole, and everything else must end in an AppError. RefusalOf turns that exception
 * into text, so one table can compare the complete messages, path included.
 */
#include "files/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "platform/app_error.h"
#include "platform/file_io.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

std::string RefusalOf(const fs::path& file, size_t limit) {
  try {
    ReadBoundedFile(file, limit);
  } catch (const AppError& error) {
    return error.what();
  }
  // Differs from every expected message, so a file that is read without an exception fails the
  // comparison.
  return "no refusal";
}

TEST(BoundedFile, AFileUpToTheLimitIsReadWhole) {
  const QTemporaryDir folder;
  const fs::path file = fs::path(folder.path().toStdString()) / "m.map";
  WriteFileBytes(file, "12345");
  // The limit is inclusive: 5 bytes pass with limit 5, while the 6 bytes of long.map below are
  // refused.
  EXPECT_EQ(ReadBoundedFile(file, 5), "12345");
  WriteFileBytes(file, "");
  EXPECT_EQ(ReadBoundedFile(file, 5), "");
}

// A FIFO nobody writes into would block a reader for ever, and a device may never end.
TEST(BoundedFile, WhatIsNoRegularFileOrLongerIsRefusedUnread) {
  const QTemporaryDir folder;
  const fs::path base(folder.path().toStdString());
  WriteFileBytes(base / "long.map", "123456");
  fs::create_directory(base / "folder.map");
  // Asserted, because without the FIFO its case would meet a missing file instead.
  ASSERT_EQ(mkfifo((base / "fifo.map").c_str(), 0600), 0);
  struct Case {
    const char* name;
    fs::path file;
    std::string why;
  };
  const Case cases[] = {
      {"missing", base / "none.map", "soubor neexistuje"},
      {"folder", base / "folder.map", "není to obyčejný soubor"},
      {"FIFO", base / "fifo.map", "není to obyčejný soubor"},
      {"device", "/dev/zero", "není to obyčejný soubor"},
      {"longer", base / "long.map", "je delší než 5 bajtů"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RefusalOf(c.file, 5), "Soubor nelze přečíst: " + c.file.string() + " (" + c.why + ")")
        << c.name;
}

}  // namespace

}  // namespace antpath

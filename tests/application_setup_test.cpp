#include "ui/application_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QStyle>
#include <cerrno>

namespace antpath {

namespace {

TEST(UseClassicStyle, WindowsStyleForTheWholeApplication) {
  QApplication::setStyle("Fusion");
  UseClassicStyle();
  EXPECT_EQ(QApplication::style()->name(), "windows");
}

// Without the set-up the write below ends the test program through SIGPIPE.
TEST(IgnoreBrokenPipes, WriteThatNobodyReadsFailsWithoutEndingTheProgram) {
  IgnoreBrokenPipes();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  errno = 0;
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);
}

}  // namespace

}  // namespace antpath

/*
 * Checks the progress text of a batch of runs, both as a single formatted line and as the stream a
 * report writes. Simulated runs finish one second apart, with elapsed time passed in as a number,
 * so the expected estimates are exact. The stream is collected in a string, where counting
 * newlines, carriage returns and escapes tells the output modes apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "study/run/progress.h"
#include "study/run/progress_report.h"

namespace antpath {

namespace {

TEST(StudyProgress, TheLineShowsABarAndThePercentageBeforeTheRuns) {
  struct Case {
    size_t finished, total;
    double elapsedSeconds;
    const char* line;
  };
  // The estimate scales the mean time per finished run: 2 s for 1 of 3 leaves 2 runs, so 4 s. It
  // is absent at 0 finished and at the end. Partial bar cells are dropped: 81 % of 20 is 16.2,
  // drawn as 16.
  const Case cases[] = {
      {0, 5, 0, "[--------------------]   0 % Běhy: 0/5"},
      {324, 400, 324, "[################----]  81 % Běhy: 324/400, zbývá asi 1 min 16 s"},
      {1, 3, 2, "[######--------------]  33 % Běhy: 1/3, zbývá asi 4 s"},
      {5, 5, 9, "[####################] 100 % Běhy: 5/5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressBarLine(c.finished, c.total, c.elapsedSeconds), c.line) << c.line;
}

/// What a report of `total` runs writes while they finish one by one, a second each.
std::string Written(ProgressShown shown, size_t total) {
  std::string written;
  ProgressReport report(shown, total, [&written](std::string_view text) { written += text; });
  for (size_t finished = 1; finished <= total; ++finished)
    report.RunsFinished(finished, static_cast<double>(finished));
  report.End();
  return written;
}

size_t Count(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(StudyProgress, ALogGetsALineOfItsOwnAtEveryWholePercent) {
  struct Case {
    const char* name;
    size_t total;
    size_t lines;
  };
  const Case cases[] = {
      {"fewer runs than percents", 7, 7}, {"four runs a percent", 400, 100}, {"one run", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string written = Written(ProgressShown::kLines, c.total);
    EXPECT_EQ(Count(written, "\n"), c.lines);
    EXPECT_EQ(Count(written, "\r") + Count(written, "\x1b"), 0u) << "no terminal control";
    EXPECT_TRUE(written.ends_with("] 100 % Běhy: " + std::to_string(c.total) + "/" +
                                  std::to_string(c.total) + "\n"));
  }
  const std::string log = Written(ProgressShown::kLines, 400);
  // The first whole percent of 400 comes at run 4; the 396 left take 396 s.
  EXPECT_EQ(log.substr(0, log.find('\n')),
            "[--------------------]   1 % Běhy: 4/400, zbývá asi 6 min 36 s");
}

TEST(StudyProgress, ATerminalGetsOneLineWrittenOverAndTakenAway) {
  const std::string written = Written(ProgressShown::kInPlace, 3);
  // Three returns for three runs, and one that starts the closing erase.
  EXPECT_EQ(Count(written, "\r"), 4u);
  EXPECT_EQ(Count(written, "\n"), 0u);
  EXPECT_TRUE(written.ends_with("\r\x1b[K"));
  EXPECT_EQ(Written(ProgressShown::kNone, 3), "");
}

}  // namespace

}  // namespace antpath

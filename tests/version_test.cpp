/*
 * Checks the whole text VersionLine builds, newline included, from a program name, a version and a
 * commit: an empty commit leaves out the bracketed git part and the space before it.
 */
#include "platform/version.h"

#include <gtest/gtest.h>

namespace antpath {
namespace {

TEST(Version, LineNamesTheProgramTheVersionAndTheCommit) {
  struct Case {
    const char* name;
    const char* commit;
    const char* line;
  };
  const Case cases[] = {
      {"from a clone", "89fbd2e", "antpath-batch 0.1 (git 89fbd2e)\n"},
      {"from a clone with changes", "89fbd2e-dirty", "antpath-batch 0.1 (git 89fbd2e-dirty)\n"},
      {"from a tree without git", "", "antpath-batch 0.1\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VersionLine("antpath-batch", "0.1", c.commit), c.line) << c.name;
}

}  // namespace
}  // namespace antpath

/*
 * Checks how text is cut up: a cursor hands out one line at a time and counts it, and a splitter
 * returns the fields with the blanks around them dropped.
 */
#include "files/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace antpath {

namespace {

std::vector<std::string> LinesOf(std::string_view text) {
  TextLines lines(text);
  std::vector<std::string> all;
  for (std::string_view line; lines.Next(line);) {
    all.emplace_back(line);
    // The count is compared after the line is stored, so the first line is number 1 and empty
    // lines count too.
    EXPECT_EQ(lines.Number(), static_cast<int>(all.size()));
  }
  return all;
}

TEST(TextLines, LinesEndInLfOrCrLfAndTheLastNeedsNoEnd) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"one without an end", "a", {"a"}},
      {"CR LF and LF", "a\r\nb\n\r\nc", {"a", "b", "", "c"}},
      {"a lone CR stays", "a\rb\n", {"a\rb"}},
      {"an empty last line", "a\n\n", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOf(c.text), c.lines) << c.name;
}

TEST(TextLines, FieldsLieBetweenRunsOfSpacesAndTabs) {
  EXPECT_EQ(SplitFields(" \tbox 1\t\t2  "), (std::vector<std::string_view>{"box", "1", "2"}));
  EXPECT_TRUE(SplitFields(" \t ").empty());
}

}  // namespace

}  // namespace antpath

#pragma once

#include <string_view>
#include <vector>

namespace antpath {

/// The lines of a text, each without its LF or CR LF, numbered from 1 as an editor shows them.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest(text) {}

  /// The next line, or false at the end of the text; a last line without an end counts.
  bool Next(std::string_view& line);
  /// The number of the line Next gave last; 0 before the first.
  int Number() const { return number; }

 private:
  std::string_view rest;
  int number = 0;
};

/// The fields of a line between runs of spaces and tabs.
std::vector<std::string_view> SplitFields(std::string_view line);

}  // namespace antpath

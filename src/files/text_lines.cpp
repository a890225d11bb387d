/*
 * Cuts a text into lines and a line into fields, all of them views into the caller's characters,
 * which must outlive them.
 */
#include "files/text_lines.h"

#include <algorithm>

namespace antpath {

bool TextLines::Next(std::string_view& line) {
  // A final LF opens no further line: "a\n" gives one line, "a\n\n" two.
  if (rest.empty()) return false;
  const size_t end = rest.find('\n');
  line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++number;
  return true;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return fields;
    // A last field has no blank after it; min turns npos into the line's length.
    const size_t end = std::min(line.find_first_of(" \t", at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
}

}  // namespace antpath

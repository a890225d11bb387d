#pragma once

#include <string>
#include <string_view>

namespace antpath {

/// `csv`, a study's CSV with its header as line 1, with the field of `column` on line `line`
/// replaced by `text`.
inline std::string WithField(std::string csv, size_t line, std::string_view column,
                             std::string_view text) {
  const std::string header = csv.substr(0, csv.find("\r\n"));
  const std::string names = "," + header + ",";
  size_t place = 0;
  for (size_t at = 0; at < names.find("," + std::string(column) + ","); ++at)
    place += names[at] == ',' ? 1 : 0;
  size_t from = 0;
  for (size_t i = 1; i < line; ++i) from = csv.find("\r\n", from) + 2;
  for (size_t i = 0; i < place; ++i) from = csv.find(',', from) + 1;
  const size_t to = csv.find_first_of(",\r", from);
  return csv.replace(from, to - from, text);
}

}  // namespace antpath

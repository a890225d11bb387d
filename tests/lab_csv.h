#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace antpath {

/// A study's CSV without its column cas_ms, the only one in which two runs of one seed differ,
/// a line per row with every field followed by a comma.
inline std::string WithoutTimes(const std::string& csv) {
  std::istringstream lines(csv);
  std::string line, kept;
  size_t timeColumn = std::string::npos;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    for (size_t i = 0; timeColumn == std::string::npos && i < fields.size(); ++i)
      if (fields[i] == "cas_ms") timeColumn = i;
    if (timeColumn < fields.size()) fields.erase(fields.begin() + timeColumn);
    for (const std::string& field : fields) kept += field + ",";
    kept += "\n";
  }
  return kept;
}

}  // namespace antpath

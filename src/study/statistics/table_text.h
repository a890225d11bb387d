#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace antpath {

/// The figures of the tables a study prints, in the user's decimal notation.
class TableFigures {
 public:
  explicit TableFigures(std::string_view decimalSeparator) : separator(decimalSeparator) {}

  /// A length or a gap that a run without arrival made infinite.
  static constexpr const char* kNotFound = "nenalezeno";

  std::string Length(const std::optional<double>& value) const;
  std::string Percent(const std::optional<double>& value) const;
  /// The share and its 95 % Wilson interval in percent: "45,0 % (30,1–60,8)".
  std::string ShareWithInterval(size_t hits, size_t trials) const;
  std::string Milliseconds(double value) const;
  std::string Probability(const std::optional<double>& value) const;
  std::string Fixed(double value, int decimals) const;

 private:
  std::string_view separator;
};

/// The rows as lines ending in LF, each cell padded on the left to its column's widest cell, in
/// characters, and two blanks between the columns.
std::string TableLines(const std::vector<std::vector<std::string>>& rows);

}  // namespace antpath

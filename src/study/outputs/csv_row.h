#pragma once

#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace antpath {

/// One line of a study's CSV or trace read back by the names of its columns. Every value is read
/// only in the one text a study writes for it (csv_output.h: wholes in plain decimal, reals as
/// the shortest text of their float or double); anything else raises AppError naming the file,
/// the line, the column and the text, so that no text a study cannot write (a formula, a sign,
/// nan or inf) passes into what the summary computes or copies.
class CsvRow {
 public:
  /// Refuses a line of another number of fields than `columns`.
  CsvRow(const std::vector<std::string>& columns, std::vector<std::string> fields,
         const std::string& file, size_t line);

  /// The field of `column`; empty when the header has no such column.
  const std::string& Text(std::string_view column) const;
  bool Has(std::string_view column) const;

  /// A whole number in [min, max], written in plain decimal without sign or leading zeros.
  template <typename Whole>
  Whole WholeIn(std::string_view column, Whole min = std::numeric_limits<Whole>::lowest(),
                Whole max = std::numeric_limits<Whole>::max()) const {
    const std::string& text = Text(column);
    Whole value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        std::to_string(value) != text)
      Fail(column, "číslo");
    if (value < min || value > max)
      Fail(column, "číslo od " + std::to_string(min) + " do " + std::to_string(max));
    return value;
  }
  /// WholeIn, or none for an empty field.
  template <typename Whole>
  std::optional<Whole> OptionalWhole(std::string_view column,
                                     Whole min = std::numeric_limits<Whole>::lowest(),
                                     Whole max = std::numeric_limits<Whole>::max()) const {
    if (Text(column).empty()) return std::nullopt;
    return WholeIn<Whole>(column, min, max);
  }

  /// A length: finite and not below 0, the lower bound of every path, as the shortest text of
  /// its float.
  float Length(std::string_view column) const;
  /// Length, or none for an empty field.
  std::optional<float> OptionalLength(std::string_view column) const;
  /// A length as the shortest text of its double (the optimum), or none for an empty field.
  std::optional<double> OptionalDoubleLength(std::string_view column) const;
  /// A real above 0 and at most `max`, as the shortest text of its float.
  float Positive(std::string_view column, float max = std::numeric_limits<float>::max()) const;

  /// A field that must be empty, as a study leaves it `when`.
  void RequireEmpty(std::string_view column, const std::string& when) const;
  /// A field that must be exactly `expected`, which `what` names.
  void RequireText(std::string_view column, const std::string& expected,
                   const std::string& what) const;

  std::vector<std::string> TakeFields() { return std::move(fields); }

  /// Raises AppError: the column does not have `expected` but its text.
  [[noreturn]] void Fail(std::string_view column, const std::string& expected) const;
  /// Raises AppError about the whole line.
  [[noreturn]] void FailLine(const std::string& what) const;

 private:
  static inline const std::string kNone;
  const std::vector<std::string>& columns;
  std::vector<std::string> fields;
  const std::string& file;
  size_t line;
};

}  // namespace antpath

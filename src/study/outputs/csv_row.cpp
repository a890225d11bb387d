/*
 * Reads one CSV line by column name and accepts a number only in the exact form ShortestText gives
 * it. The constructor first matches the field count to the header; the typed readers then fetch
 * their field through Text and check it. A field that does not pass ends in FailLine, which throws
 * an AppError naming the file and line.
 */
#include "study/outputs/csv_row.h"

#include <algorithm>
#include <cmath>

#include "platform/app_error.h"
#include "study/run/figures.h"

namespace antpath {

namespace {

constexpr const char* kLength = "délku, jakou píše studie (konečné číslo od 0)";

/// The real of `text` when `text` is the shortest text of it.
template <typename Real>
std::optional<Real> Shortest(const std::string& text) {
  Real value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be consumed, so "12x" is refused, and the value must give the same text
  // back: "1.50" reads as 1.5, whose shortest text is not "1.50".
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      ShortestText(value) != text)
    return std::nullopt;
  return value;
}

template <typename Real>
bool IsLength(Real value) {
  // The sign bit also refuses -0, which a comparison with 0 would let through.
  return std::isfinite(value) && !std::signbit(value);
}

}  // namespace

CsvRow::CsvRow(const std::vector<std::string>& columns, std::vector<std::string> fields,
               const std::string& file, size_t line)
    : columns(columns), fields(std::move(fields)), file(file), line(line) {
  // The parameter `fields` has been moved from and hides the member, hence `this->`. Equal counts
  // keep the index that Text takes from `columns` within `fields`.
  if (this->fields.size() != columns.size())
    FailLine("počet polí je " + std::to_string(this->fields.size()) + ", záhlaví jich má " +
             std::to_string(columns.size()));
}

const std::string& CsvRow::Text(std::string_view column) const {
  const auto at = std::find(columns.begin(), columns.end(), column);
  return at == columns.end() ? kNone : fields[static_cast<size_t>(at - columns.begin())];
}

bool CsvRow::Has(std::string_view column) const {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

float CsvRow::Length(std::string_view column) const {
  const std::optional<float> value = Shortest<float>(Text(column));
  // Fail always throws, so the value is dereferenced only when it exists.
  if (!value) Fail(column, "číslo");
  if (!IsLength(*value)) Fail(column, kLength);
  return *value;
}

std::optional<float> CsvRow::OptionalLength(std::string_view column) const {
  if (Text(column).empty()) return std::nullopt;
  return Length(column);
}

std::optional<double> CsvRow::OptionalDoubleLength(std::string_view column) const {
  if (Text(column).empty()) return std::nullopt;
  // Read as a double, because a text with more digits than a float needs would not survive the
  // round trip through float.
  const std::optional<double> value = Shortest<double>(Text(column));
  if (!value) Fail(column, "číslo");
  if (!IsLength(*value)) Fail(column, kLength);
  return value;
}

float CsvRow::Positive(std::string_view column, float max) const {
  const std::optional<float> value = Shortest<float>(Text(column));
  if (!value) Fail(column, "číslo");
  // Negating the whole condition refuses NaN as well, since every comparison with it is false.
  if (!(*value > 0 && *value <= max))
    Fail(column,
         "kladné číslo" + (max < std::numeric_limits<float>::max() ? " nejvýš " + ShortestText(max)
                                                                   : std::string()));
  return *value;
}

void CsvRow::RequireEmpty(std::string_view column, const std::string& when) const {
  if (!Text(column).empty())
    FailLine("sloupec " + std::string(column) + " má být " + when + " prázdný, ne '" +
             Text(column) + "'");
}

void CsvRow::RequireText(std::string_view column, const std::string& expected,
                         const std::string& what) const {
  if (Text(column) != expected) Fail(column, what);
}

void CsvRow::Fail(std::string_view column, const std::string& expected) const {
  FailLine("sloupec " + std::string(column) + " nemá " + expected + ", ale '" + Text(column) + "'");
}

void CsvRow::FailLine(const std::string& what) const {
  throw AppError("Soubor " + file + ", řádek " + std::to_string(line) + ": " + what);
}

}  // namespace antpath

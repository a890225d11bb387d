/*
 * Turns numbers into the cell texts of a study's tables and lays finished cells out as aligned
 * lines. The formatting methods share only the decimal separator, and TableLines measures every
 * cell before it writes the first line.
 */
#include "study/statistics/table_text.h"

#include <algorithm>
#include <cmath>

#include "study/run/figures.h"
#include "study/statistics/statistics.h"

namespace antpath {

namespace {

/// Characters, not bytes: the captions hold Czech letters of two bytes.
size_t Characters(const std::string& utf8) {
  // Counts every byte except UTF-8 continuation bytes (10xxxxxx): "ů" is C5 AF, and only C5
  // counts.
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PaddedLeft(const std::string& text, size_t width) {
  // The min keeps the unsigned subtraction from wrapping when the text is wider than `width`; such
  // text is returned whole.
  return std::string(width - std::min(width, Characters(text)), ' ') + text;
}

}  // namespace

std::string TableFigures::Length(const std::optional<double>& value) const {
  if (!value) return "-";
  return std::isinf(*value) ? kNotFound : FixedText(*value, 3, separator);
}

std::string TableFigures::Percent(const std::optional<double>& value) const {
  if (!value) return "-";
  return std::isinf(*value) ? kNotFound : FixedText(*value, 1, separator) + " %";
}

std::string TableFigures::ShareWithInterval(size_t hits, size_t trials) const {
  // Without trials the division below would have no meaning.
  if (trials == 0) return "-";
  const ShareInterval interval = WilsonInterval(hits, trials);
  return Percent(100.0 * static_cast<double>(hits) / static_cast<double>(trials)) + " (" +
         FixedText(100 * interval.low, 1, separator) + "–" +
         FixedText(100 * interval.high, 1, separator) + ")";
}

std::string TableFigures::Milliseconds(double value) const {
  return FixedText(value, 0, separator) + " ms";
}

std::string TableFigures::Probability(const std::optional<double>& value) const {
  if (!value) return "-";
  // Three decimals would show 0.0004 as 0.000, so anything below 0.001 is given as a bound
  // instead.
  return *value < 0.001 ? "< " + FixedText(0.001, 3, separator) : FixedText(*value, 3, separator);
}

std::string TableFigures::Fixed(double value, int decimals) const {
  return FixedText(value, decimals, separator);
}

std::string TableLines(const std::vector<std::vector<std::string>>& rows) {
  // The first row sets the column count: `rows` must not be empty, and no later row may have more
  // cells.
  std::vector<size_t> widths(rows.front().size());
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Characters(row[c]));
  std::string text;
  for (const auto& row : rows) {
    for (size_t c = 0; c < row.size(); ++c)
      text += (c == 0 ? "" : "  ") + PaddedLeft(row[c], widths[c]);
    text += '\n';
  }
  return text;
}

}  // namespace antpath

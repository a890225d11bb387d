/*
 * Lays out per-strategy run statistics as a plain-text table under a line about the optimum. Each
 * summary becomes a row of finished texts, with a dash where a value is absent, and the header
 * joins them as an ordinary row. Column widths can be measured only once all rows exist, so the
 * rows are collected first and turned into lines in a second pass.
 */
#include "batch/summary_table.h"

#include <algorithm>
#include <array>

#include "batch/figures.h"

namespace antpath {

namespace {

constexpr size_t kColumns = 9;
using Row = std::array<std::string, kColumns>;

const Row kHeader = {"Strategie", "Běhy",     "Nalezeno",           "Nejlepší",    "Medián",
                     "Průměr",    "Nejhorší", "Odchylka od optima", "Průměrný čas"};

/// Characters, not bytes: the captions hold Czech letters of two bytes.
size_t Characters(const std::string& utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so "Běhy" counts 4, not its 5
    // bytes.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PaddedLeft(const std::string& text, size_t width) {
  // The min keeps the unsigned subtraction from wrapping: text wider than width comes back
  // unpadded.
  return std::string(width - std::min(width, Characters(text)), ' ') + text;
}

class Figures {
 public:
  explicit Figures(std::string_view decimalSeparator) : separator(decimalSeparator) {}

  std::string Length(const std::optional<double>& value) const {
    return value ? FixedText(*value, 3, separator) : "-";
  }
  std::string Percent(const std::optional<double>& value) const {
    return value ? FixedText(*value, 1, separator) + " %" : "-";
  }
  std::string Milliseconds(double value) const { return FixedText(value, 0, separator) + " ms"; }

 private:
  // Only a view: the separator's text must outlive this object.
  std::string_view separator;
};

Row RowOf(const StrategySummary& s, const Figures& figures) {
  // No runs means no share, shown as a dash. Starting with 100.0 makes the division a
  // floating-point one: 3 found of 8 runs gives 37.5.
  const std::optional<double> share =
      s.runs == 0 ? std::nullopt : std::optional<double>(100.0 * s.found / s.runs);
  return {std::to_string(s.strategy),
          std::to_string(s.runs),
          figures.Percent(share),
          figures.Length(s.best),
          figures.Length(s.median),
          figures.Length(s.mean),
          figures.Length(s.worst),
          figures.Percent(s.meanGapPercent),
          figures.Milliseconds(s.meanTimeMs)};
}

std::string Lines(const std::vector<Row>& rows) {
  std::array<size_t, kColumns> widths{};
  for (const Row& row : rows)
    for (size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Characters(row[c]));
  std::string text;
  for (const Row& row : rows) {
    for (size_t c = 0; c < kColumns; ++c)
      text += (c == 0 ? "" : "  ") + PaddedLeft(row[c], widths[c]);
    text += '\n';
  }
  return text;
}

}  // namespace

std::string SummaryTable(const std::vector<StrategySummary>& summaries,
                         std::optional<double> optimum, std::string_view decimalSeparator) {
  const Figures figures(decimalSeparator);
  std::string text = optimum ? "Optimum (nejkratší cesta grafem): " + figures.Length(optimum) + "\n"
                             : "Cíl není z grafu dosažitelný: optimum neexistuje.\n";
  std::vector<Row> rows = {kHeader};
  for (const StrategySummary& summary : summaries) rows.push_back(RowOf(summary, figures));
  return text + Lines(rows);
}

}  // namespace antpath

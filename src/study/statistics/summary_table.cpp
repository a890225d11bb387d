#include "study/statistics/summary_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "study/run/figures.h"

namespace antpath {

namespace {

using Row = std::vector<std::string>;

/// Which columns the table has: the colony, the shares near and at the optimum and, when colonies
/// are compared, the p-values join those of a study without colonies.
struct Layout {
  bool colonies = false;
  bool pValues = false;
};

Layout LayoutOf(const std::vector<StrategySummary>& summaries) {
  Layout layout;
  for (const StrategySummary& s : summaries) {
    layout.colonies = layout.colonies || !s.colony.empty();
    layout.pValues = layout.pValues || s.pValue.has_value();
  }
  return layout;
}

Row Header(const Layout& layout) {
  Row row;
  if (layout.colonies) row.push_back("Kolonie");
  for (const char* caption : {"Strategie", "Běhy", "Nalezeno", "Nejlepší", "Medián", "Průměr",
                              "Nejhorší", "Odchylka od optima"})
    row.push_back(caption);
  if (layout.colonies) {
    row.push_back("Do 1 %");
    row.push_back("Do 5 %");
    row.push_back("Na optimu (95 % IS)");
  }
  if (layout.pValues)
    for (const char* caption : {"p (MW)", "p (F nalezeno)", "p (F optimum)"})
      row.push_back(caption);
  row.push_back("Průměrný čas");
  return row;
}

/// Characters, not bytes: the captions hold Czech letters of two bytes.
size_t Characters(const std::string& utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PaddedLeft(const std::string& text, size_t width) {
  return std::string(width - std::min(width, Characters(text)), ' ') + text;
}

class Figures {
 public:
  explicit Figures(std::string_view decimalSeparator) : separator(decimalSeparator) {}

  /// A length or a gap that a run without arrival made infinite.
  static constexpr const char* kNotFound = "nenalezeno";

  std::string Length(const std::optional<double>& value) const {
    if (!value) return "-";
    return std::isinf(*value) ? kNotFound : FixedText(*value, 3, separator);
  }
  std::string Percent(const std::optional<double>& value) const {
    if (!value) return "-";
    return std::isinf(*value) ? kNotFound : FixedText(*value, 1, separator) + " %";
  }
  /// The share and its 95 % Wilson interval in percent: "45,0 % (30,1–60,8)".
  std::string ShareWithInterval(size_t hits, size_t trials) const {
    if (trials == 0) return "-";
    const ShareInterval interval = WilsonInterval(hits, trials);
    return Percent(100.0 * static_cast<double>(hits) / static_cast<double>(trials)) + " (" +
           FixedText(100 * interval.low, 1, separator) + "–" +
           FixedText(100 * interval.high, 1, separator) + ")";
  }
  std::string Milliseconds(double value) const { return FixedText(value, 0, separator) + " ms"; }
  std::string Probability(const std::optional<double>& value) const {
    if (!value) return "-";
    return *value < 0.001 ? "< " + FixedText(0.001, 3, separator) : FixedText(*value, 3, separator);
  }

 private:
  std::string_view separator;
};

Row RowOf(const StrategySummary& s, const Layout& layout, const Figures& figures) {
  const std::optional<double> share =
      s.runs == 0 ? std::nullopt : std::optional<double>(100.0 * s.found / s.runs);
  Row row;
  if (layout.colonies) row.push_back(s.colony);
  for (std::string cell :
       {std::to_string(s.strategy), std::to_string(s.runs), figures.Percent(share),
        figures.Length(s.best), figures.Length(s.median), figures.Length(s.mean),
        figures.Length(s.worst), figures.Percent(s.meanGapPercent)})
    row.push_back(std::move(cell));
  if (layout.colonies) {
    row.push_back(figures.Percent(s.within1Percent));
    row.push_back(figures.Percent(s.within5Percent));
    row.push_back(s.within1Percent ? figures.ShareWithInterval(s.atOptimum, s.runs) : "-");
  }
  if (layout.pValues)
    for (const std::optional<double>& p : {s.pValue, s.pFound, s.pAtOptimum})
      row.push_back(figures.Probability(p));
  row.push_back(figures.Milliseconds(s.meanTimeMs));
  return row;
}

std::string Lines(const std::vector<Row>& rows) {
  std::vector<size_t> widths(rows.front().size());
  for (const Row& row : rows)
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Characters(row[c]));
  std::string text;
  for (const Row& row : rows) {
    for (size_t c = 0; c < row.size(); ++c)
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
  return text + Lines(SummaryCells(summaries, decimalSeparator));
}

std::vector<Row> SummaryCells(const std::vector<StrategySummary>& summaries,
                              std::string_view decimalSeparator) {
  const Figures figures(decimalSeparator);
  const Layout layout = LayoutOf(summaries);
  std::vector<Row> rows = {Header(layout)};
  for (const StrategySummary& summary : summaries) rows.push_back(RowOf(summary, layout, figures));
  return rows;
}

}  // namespace antpath

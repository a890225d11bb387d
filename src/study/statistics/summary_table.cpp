/*
 * Lays out the summaries as rows of text cells under a header. One layout is derived from all
 * summaries before any row is made, and both the header and the rows follow it, so every row has
 * the same columns. SummaryCells gives the bare cells, and SummaryTable puts a line about the
 * optimum above them and joins them into text.
 */
#include "study/statistics/summary_table.h"

#include <vector>

#include "study/statistics/table_text.h"

namespace antpath {

namespace {

using Row = std::vector<std::string>;

/// Which columns the table has: the colony, the shares near and at the optimum and, when colonies
/// are compared, the p-values join those of a study without colonies.
struct Layout {
  bool colonies = false;
  bool pValues = false;
};

// One summary with a colony or a Mann-Whitney p-value is enough to open the columns for all rows;
// the summaries that lack the value still fill their cells.
Layout LayoutOf(const std::vector<StrategySummary>& summaries) {
  Layout layout;
  for (const StrategySummary& s : summaries) {
    layout.colonies = layout.colonies || !s.colony.empty();
    layout.pValues = layout.pValues || s.pValue.has_value();
  }
  return layout;
}

// The order and the conditions here must match those in RowOf: a column added to one needs its
// counterpart in the other, or the cells stand under the wrong captions.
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

using Figures = TableFigures;

Row RowOf(const StrategySummary& s, const Layout& layout, const Figures& figures) {
  // No runs means no share rather than 0 / 0. The factor 100.0 comes first so that the division is
  // not done in integers: 7 of 8 gives 87.5.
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
    // within1Percent serves as the sign that there are both runs and an optimum. Without an
    // optimum atOptimum is 0, which would read as a real share of 0, so a dash is shown.
    row.push_back(s.within1Percent ? figures.ShareWithInterval(s.atOptimum, s.runs) : "-");
  }
  if (layout.pValues)
    for (const std::optional<double>& p : {s.pValue, s.pFound, s.pAtOptimum})
      row.push_back(figures.Probability(p));
  row.push_back(figures.Milliseconds(s.meanTimeMs));
  return row;
}

}  // namespace

std::string SummaryTable(const std::vector<StrategySummary>& summaries,
                         std::optional<double> optimum, std::string_view decimalSeparator) {
  const Figures figures(decimalSeparator);
  // The optimum affects only this line; the gaps and shares in the rows were worked out earlier,
  // in the summaries, and should rest on the same optimum.
  std::string text = optimum ? "Optimum (nejkratší cesta grafem): " + figures.Length(optimum) + "\n"
                             : "Cíl není z grafu dosažitelný: optimum neexistuje.\n";
  return text + TableLines(SummaryCells(summaries, decimalSeparator));
}

std::vector<Row> SummaryCells(const std::vector<StrategySummary>& summaries,
                              std::string_view decimalSeparator) {
  const Figures figures(decimalSeparator);
  const Layout layout = LayoutOf(summaries);
  // The header is always the first row, so no summaries give a table of the header alone.
  std::vector<Row> rows = {Header(layout)};
  for (const StrategySummary& summary : summaries) rows.push_back(RowOf(summary, layout, figures));
  return rows;
}

}  // namespace antpath

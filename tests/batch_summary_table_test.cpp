/*
 * Compares the printed summary table with its exact text. Widths must count characters, not bytes,
 * because the Czech headings hold letters of two bytes in UTF-8. The decimal sign is passed in, a
 * comma in one test and a point in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/summary_table.h"

namespace antpath {

namespace {

TEST(BatchSummaryTable, RowsAlignedByCharactersInTheUsersNotation) {
  StrategySummary found;
  found.strategy = 1;
  found.runs = 20;
  found.found = 19;
  found.best = 141.4213;
  found.median = 143.5;
  found.mean = 144.25;
  found.worst = 151.0004;
  found.meanGapPercent = 2.04;
  // Rounded to whole milliseconds in the table, 813.
  found.meanTimeMs = 812.6;
  StrategySummary none;
  none.strategy = 5;
  // The lengths and the gap stay unset and print as "-".
  none.runs = 3;
  none.meanTimeMs = 15000;
  // Share 19 / 20 = 95 %; every column right-aligned to its widest cell.
  EXPECT_EQ(SummaryTable({found, none}, 141.42135623, ","),
            "Optimum (nejkratší cesta grafem): 141,421\n"
            "Strategie  Běhy  Nalezeno  Nejlepší   Medián   Průměr  Nejhorší  Odchylka od optima  "
            "Průměrný čas\n"
            "        1    20    95,0 %   141,421  143,500  144,250   151,000               2,0 %  "
            "      813 ms\n"
            "        5     3     0,0 %         -        -        -         -                   -  "
            "    15000 ms\n");
}

TEST(BatchSummaryTable, UnreachableGoalIsSaid) {
  const std::string table = SummaryTable({}, std::nullopt, ".");
  EXPECT_EQ(table.substr(0, table.find('\n')), "Cíl není z grafu dosažitelný: optimum neexistuje.");
}

}  // namespace

}  // namespace antpath

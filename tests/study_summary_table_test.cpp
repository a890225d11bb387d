#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/summary_table.h"

namespace antpath {

namespace {

TEST(StudySummaryTable, RowsAlignedByCharactersInTheUsersNotation) {
  StrategySummary found;
  found.strategy = 1;
  found.runs = 20;
  found.found = 19;
  found.best = 141.4213;
  found.median = 143.5;
  found.mean = 144.25;
  found.worst = 151.0004;
  found.meanGapPercent = 2.04;
  found.meanTimeMs = 812.6;
  StrategySummary none;
  none.strategy = 5;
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

TEST(StudySummaryTable, ColoniesAddTheirNameTheSharesNearTheOptimumAndPValues) {
  StrategySummary rule;
  rule.colony = "rule";
  rule.strategy = 1;
  rule.runs = 30;
  rule.found = 30;
  rule.best = rule.median = rule.mean = rule.worst = 200;
  rule.meanGapPercent = 100;
  rule.within1Percent = rule.within5Percent = 0;
  rule.meanTimeMs = 90;
  StrategySummary shortest = rule;
  shortest.colony = "shortest";
  shortest.best = shortest.median = shortest.mean = shortest.worst = 100.0004;
  shortest.meanGapPercent = 0;
  shortest.within1Percent = 100;
  shortest.within5Percent = 100;
  shortest.pValue = 1e-11;
  StrategySummary third = shortest;
  third.colony = "q";
  third.pValue = 0.04321;
  EXPECT_EQ(SummaryTable({rule, shortest, third}, 100, ","),
            "Optimum (nejkratší cesta grafem): 100,000\n"
            " Kolonie  Strategie  Běhy  Nalezeno  Nejlepší   Medián   Průměr  Nejhorší  "
            "Odchylka od optima   Do 1 %   Do 5 %   p (MW)  Průměrný čas\n"
            "    rule          1    30   100,0 %   200,000  200,000  200,000   200,000  "
            "           100,0 %    0,0 %    0,0 %        -         90 ms\n"
            "shortest          1    30   100,0 %   100,000  100,000  100,000   100,000  "
            "             0,0 %  100,0 %  100,0 %  < 0,001         90 ms\n"
            "       q          1    30   100,0 %   100,000  100,000  100,000   100,000  "
            "             0,0 %  100,0 %  100,0 %    0,043         90 ms\n");
}

TEST(StudySummaryTable, UnreachableGoalIsSaid) {
  const std::string table = SummaryTable({}, std::nullopt, ".");
  EXPECT_EQ(table.substr(0, table.find('\n')), "Cíl není z grafu dosažitelný: optimum neexistuje.");
}

}  // namespace

}  // namespace antpath

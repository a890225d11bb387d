/*
 * Compares whole tables printed by SummaryTable with literal text, so column order, widths,
 * rounding and the decimal sign are all pinned. The summaries are filled by hand and not computed,
 * which lets a test combine figures freely; columns for colonies, shares near the optimum and
 * p-values appear once a colony is named. An empty figure prints as "-" and an infinite one as
 * "nenalezeno".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "study/statistics/summary_table.h"

namespace antpath {

namespace {

TEST(StudySummaryTable, RowsAlignedByCharactersInTheUsersNotation) {
  StrategySummary found;
  found.strategy = 1;
  found.runs = 20;
  found.found = 19;
  // Lengths are rounded to three decimals, the gap to one and the time to whole milliseconds:
  // 141.4213 prints as 141,421, 2.04 as 2,0 and 812.6 as 813.
  found.best = 141.4213;
  found.median = 143.5;
  found.mean = 144.25;
  found.worst = 151.0004;
  found.meanGapPercent = 2.04;
  found.meanTimeMs = 812.6;
  // Its lengths and gap are never set, so they print as "-". Padding has to count characters:
  // "Nejlepší" is 8 characters but 10 bytes in UTF-8, and counting bytes would shift the columns.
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
  // A share of 0 is a figure and prints as 0,0 %, unlike the p-values of this row, which stay
  // empty and print as "-".
  rule.within1Percent = rule.within5Percent = 0;
  rule.meanTimeMs = 90;
  // A copy, so runs, found and the mean time carry over; only what differs is set below.
  StrategySummary shortest = rule;
  shortest.colony = "shortest";
  shortest.best = shortest.median = shortest.mean = shortest.worst = 100.0004;
  shortest.meanGapPercent = 0;
  shortest.within1Percent = 100;
  shortest.within5Percent = 100;
  // 30 of 30 gives 100,0 % with the interval 88,6–100,0, and the rule's 0 of 30 gives 0,0–11,4.
  // The interval is worked out by the table from the counts; no field here holds it.
  shortest.atOptimum = 30;
  // Values too small for three decimals print as "< 0,001" and not as 0,000; a p-value of 0.04321
  // prints as 0,043.
  shortest.pValue = 1e-11;
  shortest.pFound = 1;
  shortest.pAtOptimum = 1e-17;
  StrategySummary third = shortest;
  third.colony = "q";
  third.atOptimum = 15;
  third.pValue = 0.04321;
  third.pAtOptimum = 0.0000412;
  EXPECT_EQ(SummaryTable({rule, shortest, third}, 100, ","),
            "Optimum (nejkratší cesta grafem): 100,000\n"
            " Kolonie  Strategie  Běhy  Nalezeno  Nejlepší   Medián   Průměr  Nejhorší  "
            "Odchylka od optima   Do 1 %   Do 5 %   Na optimu (95 % IS)   p (MW)  p (F nalezeno)  "
            "p (F optimum)  Průměrný čas\n"
            "    rule          1    30   100,0 %   200,000  200,000  200,000   200,000  "
            "           100,0 %    0,0 %    0,0 %      0,0 % (0,0–11,4)        -               -  "
            "            -         90 ms\n"
            "shortest          1    30   100,0 %   100,000  100,000  100,000   100,000  "
            "             0,0 %  100,0 %  100,0 %  100,0 % (88,6–100,0)  < 0,001           1,000  "
            "      < 0,001         90 ms\n"
            "       q          1    30   100,0 %   100,000  100,000  100,000   100,000  "
            "             0,0 %  100,0 %  100,0 %    50,0 % (33,2–66,8)    0,043           1,000  "
            "      < 0,001         90 ms\n");
}

// A run without arrival counts as infinitely long: the lengths and the gap it decides say so,
// the best and the median of runs that mostly arrived stay figures.
TEST(StudySummaryTable, FiguresARunWithoutArrivalMadeInfiniteSayNotFound) {
  StrategySummary some;
  some.strategy = 1;
  some.runs = 3;
  some.found = 2;
  some.best = 141.5;
  some.median = 150;
  // One missed run of three makes these three infinite. The word that replaces them has 10
  // characters, wider than the headings of the length columns, so those columns grow with it.
  some.mean = some.worst = some.meanGapPercent = INFINITY;
  some.meanTimeMs = 10;
  // Keeps the infinite mean, worst and gap from the copy; the best and the median become infinite
  // too once no run has arrived.
  StrategySummary none = some;
  none.strategy = 2;
  none.found = 0;
  none.best = none.median = INFINITY;
  EXPECT_EQ(SummaryTable({some, none}, 141.42135623, "."),
            "Optimum (nejkratší cesta grafem): 141.421\n"
            "Strategie  Běhy  Nalezeno    Nejlepší      Medián      Průměr    Nejhorší  "
            "Odchylka od optima  Průměrný čas\n"
            "        1     3    66.7 %     141.500     150.000  nenalezeno  nenalezeno  "
            "        nenalezeno         10 ms\n"
            "        2     3     0.0 %  nenalezeno  nenalezeno  nenalezeno  nenalezeno  "
            "        nenalezeno         10 ms\n");
}

TEST(StudySummaryTable, UnreachableGoalIsSaid) {
  const std::string table = SummaryTable({}, std::nullopt, ".");
  // Only the first line is compared, so this test leaves open what follows it for an empty list of
  // summaries.
  EXPECT_EQ(table.substr(0, table.find('\n')), "Cíl není z grafu dosažitelný: optimum neexistuje.");
}

}  // namespace

}  // namespace antpath

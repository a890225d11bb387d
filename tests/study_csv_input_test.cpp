/*
 * Checks the reading of a study's CSV files against the writer that makes them. Rows and traces
 * are built with ResultsCsv, ResultsRow and TraceCsv, read back with ReadResultsCsv and
 * ReadTraceCsv, and written again to the same bytes. The refusals start from such a written text,
 * damage one place in it and look for the message with its file, line and column.
 */
#include "study/parts/csv_input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "csv_fields.h"
#include "error_text.h"
#include "study/outputs/csv_output.h"

namespace antpath {

namespace {

// The 11 fields that end a row: the model's fingerprint, start, goal, robot, visibility,
// evaporation and three limits, the last two of them empty. With the 15 fields of the run they
// make the 26 columns the messages below count.
constexpr const char* kSettings = "51a5280716c9e1ba,1,1,19,19,1,rectangle,1,3,,";

RunResult Found(const std::string& colony) {
  RunResult r;
  r.run = 2;
  r.colony = colony;
  // The largest 64-bit seed, which a double could not hold exactly; the ants below are the 16-bit
  // maximum likewise.
  r.seed = 18446744073709551615u;
  r.strategy = 5;
  r.alpha = 0.1f;
  r.beta = 2.5f;
  r.ants = 65535;
  r.found = true;
  r.bestLength = 29.26041f;
  r.steps = 4;
  r.cycles = 3;
  r.timeMs = 812;
  r.firstArrivalCycle = 2;
  r.bestCycle = 3;
  // One entry for each of the three cycles, in step with the fields above: the first length is in
  // cycle 2, the first arrival, and the best in cycle 3.
  r.bestAfterCycle = {std::nullopt, 30.5f, 29.26041f};
  return r;
}

// A run without a seed, a length or an arrival, so its row has empty fields where Found() has
// numbers.
RunResult NotFound(const std::string& colony) {
  RunResult r;
  r.run = 1;
  r.colony = colony;
  r.strategy = 1;
  r.alpha = 3;
  r.beta = 2;
  r.ants = 15;
  r.steps = -1;
  r.cycles = 1;
  r.timeMs = 15001;
  r.bestAfterCycle = {std::nullopt};
  return r;
}

/// The keys of the colony greedy, as a study writes them.
std::string GreedyKeys() {
  // The field form parts the keys with spaces, as a comma would end the CSV field.
  return ColonyKeysField(ParseColony("greedy:q0=1").variant);
}

// Maps the colony's name to the settings text of its rows. Runs without colonies use the empty
// name, and with a colony its keys follow as a twelfth field.
StudySettings Settings(const std::string& colony) {
  return StudySettings(std::map<std::string, std::string>{
      {colony, colony.empty() ? kSettings : std::string(kSettings) + "," + GreedyKeys()}});
}

TEST(StudyCsvInput, WhatTheStudyWritesReadsBackAsItWasWritten) {
  for (const std::string colony : {"", "greedy"}) {
    SCOPED_TRACE(colony);
    const std::vector<RunResult> runs = {Found(colony), NotFound(colony)};
    const std::string csv = ResultsCsv(runs, 29.26041030883789, Settings(colony));
    const ReadResults read = ReadResultsCsv(csv, "a.csv");
    ASSERT_EQ(read.runs.size(), 2u);
    EXPECT_EQ(read.runs[1].line, 3u);
    EXPECT_EQ(read.runs[0].optimum, 29.26041030883789);
    std::vector<RunResult> results = {read.runs[0].result, read.runs[1].result};
    EXPECT_EQ(ResultsCsv(results, read.runs[0].optimum, Settings(colony)), csv);
    // Without colonies the last field is limit_ms, which is empty here; with them it is the
    // colony's keys.
    EXPECT_EQ(read.runs[0].fields.back(), colony.empty() ? "" : GreedyKeys());
    const std::vector<ReadTrace> traces = ReadTraceCsv(TraceCsv(runs), "a.trace");
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].bestAfterCycle, runs[0].bestAfterCycle);
    EXPECT_EQ(traces[1].seed, std::nullopt);
    EXPECT_EQ(traces[1].colony, colony);
    EXPECT_EQ(traces[1].line, 5u);
  }
}

TEST(StudyCsvInput, WhatDoesNotReadIsRefusedWithItsFileAndLine) {
  const std::string header = ResultsHeader(false);
  const std::string row = ResultsRow(Found(""), 20.0, kSettings);
  const std::string trace = TraceHeader(false);
  struct Case {
    const char* name;
    bool isTrace;
    std::string text;
    std::string message;
  };
  std::string letters = row;
  // Puts a comma into the length, which splits it in two, so the row has 27 fields instead of 26.
  letters.replace(letters.find("29.26041"), 8, "29,26041");
  const Case cases[] = {
      {"empty", false, "", "Soubor a.csv je prázdný"},
      {"a header without the settings", false,
       header.substr(0, header.find(",otisk_modelu")) + "\r\n",
       "Soubor a.csv nemá záhlaví CSV studie s jejím nastavením"},
      {"a row of another length", false, header + "1,2,3\r\n",
       "Soubor a.csv, řádek 2: počet polí je 3, záhlaví jich má 26"},
      {"a length with a decimal comma", false, header + letters,
       "Soubor a.csv, řádek 2: počet polí je 27, záhlaví jich má 26"},
      {"a last line cut", false, header + row.substr(0, 30),
       "Soubor a.csv končí neúplným řádkem 2"},
      {"found is neither", false, header + std::string(row).replace(row.find(",1,29."), 2, ",2"),
       "Soubor a.csv, řádek 2: sloupec nalezeno nemá 0 ani 1, ale '2'"},
      {"a strategy beyond its byte", false,
       header + std::string(row).replace(row.find(",5,"), 3, ",256,"),
       "Soubor a.csv, řádek 2: sloupec strategie nemá číslo, ale '256'"},
      {"a cycle skipped", true, trace + "1,1,1,1,\r\n1,1,1,3,\r\n",
       "Soubor a.csv, řádek 3: cyklus 3 nenavazuje na předchozí řádek"},
      {"a trace starting late", true, trace + "1,1,1,2,\r\n",
       "Soubor a.csv, řádek 2: cyklus 2 nenavazuje"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf([&] {
      if (c.isTrace)
        ReadTraceCsv(c.text, "a.csv");
      else
        ReadResultsCsv(c.text, "a.csv");
    });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(StudyCsvInput, AFieldAStudyDoesNotWriteSoIsRefusedWithItsColumnAndText) {
  const std::string plain = ResultsHeader(false), colonies = ResultsHeader(true),
                    part = ResultsHeader(false, true);
  const std::string found = ResultsRow(Found(""), 20.0, kSettings),
                    notFound = ResultsRow(NotFound(""), 20.0, kSettings),
                    ofColony = ResultsRow(Found("greedy"), 20.0,
                                          std::string(kSettings) + "," + GreedyKeys()),
                    // Part 1 of 3 of a study of 9 runs from seed 1: seeds 4 ... 6.
      ofPart = [] {
        // Parts count from 0: nine runs from seed 1 in three parts give seeds 1 to 3 to part 0 and
        // 4 to 6 to part 1. Seed 5 belongs there, so the row reads until a case changes it.
        RunResult r = Found("");
        r.seed = 5;
        return ResultsRow(r, 20.0, std::string(kSettings) + ",1,3,1,9");
      }();
  struct Case {
    const char* name;
    std::string header, row, column, text, message;
  };
  const std::string length = "nemá délku, jakou píše studie (konečné číslo od 0), ale ";
  // A value may be a valid number and still be refused, because a study would have written it
  // otherwise: 29.260410 has a needless zero, and q0=1 leaves out the other keys. The gap must
  // follow from its row: (29.26041 - 20) / 20 is 46.302 percent, so 0.000 is refused.
  const Case cases[] = {
      {"a length not a number", plain, found, "delka", "nan", "sloupec delka " + length + "'nan'"},
      {"a length below 0", plain, found, "delka", "-5", "sloupec delka " + length + "'-5'"},
      {"an infinite length", plain, found, "delka", "inf", "sloupec delka " + length + "'inf'"},
      {"a length of -0", plain, found, "delka", "-0", "sloupec delka " + length + "'-0'"},
      {"a length not in its shortest text", plain, found, "delka", "29.260410",
       "sloupec delka nemá číslo, ale '29.260410'"},
      {"an optimum not a number", plain, found, "optimum", "nan",
       "sloupec optimum " + length + "'nan'"},
      {"a length of a run that found nothing", plain, notFound, "delka", "5",
       "sloupec delka má být u běhu, který cestu nenašel, prázdný, ne '5'"},
      {"a gap that does not follow", plain, found, "odchylka_pct", "0.000",
       "sloupec odchylka_pct nemá odchylku délky od optima 46.302, ale '0.000'"},
      {"a formula for the visibility", plain, found, "viditelnost", "=cmd|calc!A0",
       "sloupec viditelnost nemá rectangle ani exact, ale '=cmd|calc!A0'"},
      {"a formula for the fingerprint", plain, found, "otisk_modelu", "=HYPERLINK(\"x\")",
       "sloupec otisk_modelu nemá otisk modelu (16 šestnáctkových číslic), ale "
       "'=HYPERLINK(\"x\")'"},
      {"a sign before the start", plain, found, "start_x", "+1",
       "sloupec start_x nemá číslo, ale '+1'"},
      {"a leading zero of the ants", plain, found, "mravenci", "015",
       "sloupec mravenci nemá číslo, ale '015'"},
      {"a strategy the window has not", plain, found, "strategie", "6",
       "sloupec strategie nemá číslo od 1 do 5, ale '6'"},
      {"no robot", plain, found, "robot", "0", "sloupec robot nemá kladné číslo, ale '0'"},
      {"an evaporation above 1", plain, found, "odparovani", "1.5",
       "sloupec odparovani nemá kladné číslo nejvýš 1, ale '1.5'"},
      {"a time limit below 0", plain, found, "limit_ms", "-1",
       "sloupec limit_ms nemá číslo, ale '-1'"},
      {"a formula for the colony", colonies, ofColony, "kolonie", "=1+1",
       "kolonie '=1+1' s klíči 'deposit=arrivals"},
      {"keys not as a study writes them", colonies, ofColony, "klice_kolonie", "q0=1",
       "sloupec klice_kolonie nemá klíče kolonie, jak je píše studie, ale 'q0=1'"},
      {"a seed outside its part", part, ofPart, "seminko", "7",
       "sloupec seminko nemá semínko části 1 z 3 (4 až 6), ale '7'"},
      {"a part beyond the parts", part, ofPart, "cast", "3",
       "sloupec cast nemá číslo od 0 do 2, ale '3'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string csv = WithField(c.header + c.row, 2, c.column, c.text);
    // Makes sure the field was found and replaced, or the case would test an unchanged row.
    ASSERT_NE(csv, c.header + c.row);
    const std::string error = ErrorOf([&] { ReadResultsCsv(csv, "a.csv"); });
    EXPECT_NE(error.find("Soubor a.csv, řádek 2: " + c.message), std::string::npos) << error;
    // The same row without the change reads without an error, so the refusal above comes from the
    // replaced field alone.
    EXPECT_EQ(ErrorOf([&] { ReadResultsCsv(c.header + c.row, "a.csv"); }), "");
  }
  const std::string trace = TraceHeader(false) + "1,1,1,1,nan\r\n";
  EXPECT_NE(ErrorOf([&] {
              ReadTraceCsv(trace, "a.trace");
            }).find("Soubor a.trace, řádek 2: sloupec delka " + length + "'nan'"),
            std::string::npos);
}

// A line ends with both characters: in the second text the lone \r after b does not count, so b is
// dropped. Without any line end nothing remains.
TEST(StudyCsvInput, WholeLinesEndAtTheLastLineEnd) {
  EXPECT_EQ(WholeLines("a\r\nb\r\nc,"), "a\r\nb\r\n");
  EXPECT_EQ(WholeLines("a\r\nb\r"), "a\r\n");
  EXPECT_EQ(WholeLines("a,b"), "");
}

}  // namespace

}  // namespace antpath

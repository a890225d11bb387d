/*
 * Checks the CSV readers against the writers: runs are written, read and written again, and the
 * second text must equal the first. The runs come from Found and NotFound, one with figures that
 * are hard to round-trip, the other with most of them absent. A table of damaged texts then
 * expects a refusal naming the file and, where there is one, the line. WholeLines, which cuts a
 * text back to its finished lines, is checked alone.
 */
#include "study/csv_input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "error_text.h"
#include "study/csv_output.h"

namespace antpath {

namespace {

constexpr const char* kSettings = "51a5280716c9e1ba,1,1,19,19,1,rectangle,1,3,,";

// The seed is the largest 64-bit value, which a detour through double would round, and 65535 ants
// is the top of 16 bits. 0.1f and 29.26041f have no short exact binary form, so the written digits
// must lead back to the same float.
RunResult Found(const std::string& colony) {
  RunResult r;
  r.run = 2;
  r.colony = colony;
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
  r.bestAfterCycle = {std::nullopt, 30.5f, 29.26041f};
  return r;
}

// The seed stays unset and must read back as no value, not as 0; steps of -1 means there is no
// walk to count.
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

StudySettings Settings(const std::string& colony) {
  return StudySettings(std::map<std::string, std::string>{
      {colony, colony.empty() ? kSettings : std::string(kSettings) + ",q0=1"}});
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
    // Without a colony the last column is limit_ms, empty in kSettings; with one, the colony's
    // keys come after it.
    EXPECT_EQ(read.runs[0].fields.back(), colony.empty() ? "" : "q0=1");
    const std::vector<ReadTrace> traces = ReadTraceCsv(TraceCsv(runs), "a.trace");
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].bestAfterCycle, runs[0].bestAfterCycle);
    EXPECT_EQ(traces[1].seed, std::nullopt);
    EXPECT_EQ(traces[1].colony, colony);
    // The line is the one where the trace starts: header 1, three cycles of Found on 2 to 4, so
    // NotFound starts on 5.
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
  // The comma splits 29.26041 into two fields, which gives the row 27 fields against the header's
  // 26.
  std::string letters = row;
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

TEST(StudyCsvInput, WholeLinesEndAtTheLastLineEnd) {
  EXPECT_EQ(WholeLines("a\r\nb\r\nc,"), "a\r\nb\r\n");
  // A \r without its \n does not end a line, so b is dropped too.
  EXPECT_EQ(WholeLines("a\r\nb\r"), "a\r\n");
  EXPECT_EQ(WholeLines("a,b"), "");
}

}  // namespace

}  // namespace antpath

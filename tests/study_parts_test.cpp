/*
 * Checks how JoinParts puts the CSVs and traces of a study run in parts back together. The helpers
 * make runs whose figures follow from the seed alone, write them with ResultsCsv and TraceCsv, and
 * hand the text to JoinParts under invented file names, so no file is touched. A good join is
 * compared with the output for the same seeds made in one go; a bad one must give an error naming
 * the file and the difference. Killed parts are imitated by cutting the text at a known row.
 */
#include "study/parts/study_parts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "error_text.h"
#include "study/outputs/csv_output.h"

namespace antpath {

namespace {

// Values of the settings columns, in column order: the first is otisk_modelu and the sixth the
// robot size, which the refusal cases below change one at a time. The last two are empty, hence
// the commas at the end.
constexpr const char* kCommonSettings = "51a5280716c9e1ba,1,1,19,19,1,rectangle,1,3,,";

/// Run `seed` of a colony and strategy, its figures made from the seed: every third run finds
/// nothing, the others find 20 + seed in cycle 2 of 3.
RunResult Run(const std::string& colony, uint8_t strategy, uint64_t seed, uint32_t run) {
  RunResult r;
  r.run = run;
  r.colony = colony;
  r.seed = seed;
  r.strategy = strategy;
  r.alpha = 3;
  r.beta = 2;
  r.ants = 15;
  r.found = seed % 3 != 0;
  // Seed 4 finds 24 after cycles of 29, 24, 24; seed 3 finds nothing, so its length is 0, its
  // steps -1 and its three cycles hold no value. The time also depends on the strategy (41 ms for
  // seed 4, strategy 1), so rows of the same seed differ between strategies.
  r.bestLength = r.found ? 20.0f + seed : 0;
  r.steps = r.found ? 3 : -1;
  r.cycles = 3;
  r.timeMs = static_cast<uint32_t>(10 * seed + strategy);
  if (r.found) {
    r.firstArrivalCycle = 1;
    r.bestCycle = 2;
    r.bestAfterCycle = {25.0f + seed, 20.0f + seed, 20.0f + seed};
  } else {
    r.bestAfterCycle = {std::nullopt, std::nullopt, std::nullopt};
  }
  return r;
}

/// The runs of seeds first ... first + count - 1 of every colony and strategy, in a study's order.
std::vector<RunResult> Runs(const std::vector<std::string>& colonies,
                            const std::vector<uint8_t>& strategies, uint64_t first,
                            uint32_t count) {
  // Run numbers start at 1 in every call, whatever the first seed: the part from seed 5 holds runs
  // 1 and 2, which are runs 5 and 6 of the whole study. A join must therefore number them anew.
  std::vector<RunResult> runs;
  for (const std::string& colony : colonies)
    for (const uint8_t strategy : strategies)
      for (uint32_t r = 0; r < count; ++r) runs.push_back(Run(colony, strategy, first + r, r + 1));
  return runs;
}

StudySettings Settings(const std::vector<std::string>& colonies,
                       const std::string& common = kCommonSettings) {
  // One entry per colony. The empty name stands for a study without colonies and takes the common
  // values alone; a named colony has its keys appended as one more field. "rule" is parsed as it
  // is, any other name with q0=1, as in "greedy:q0=1".
  std::map<std::string, std::string> fields;
  for (const std::string& colony : colonies)
    fields[colony] =
        colony.empty() ? common
                       : common + "," +
                             ColonyKeysField(
                                 ParseColony(colony == "rule" ? "rule" : colony + ":q0=1").variant);
  return StudySettings(fields);
}

PartText Csv(const std::string& file, const std::vector<RunResult>& runs,
             const std::vector<std::string>& colonies,
             const std::string& common = kCommonSettings) {
  // The optimum 20.0 is below every length found, 20 + seed, as long as seeds start from 1.
  return {file, ResultsCsv(runs, 20.0, Settings(colonies, common))};
}

PartText Trace(const std::string& file, const std::vector<RunResult>& runs) {
  return {file, TraceCsv(runs)};
}

TEST(StudyParts, PartsInAnyOrderJoinIntoTheStudyOfOneProcess) {
  struct Case {
    const char* name;
    std::vector<std::string> colonies;
    std::vector<uint8_t> strategies;
  };
  // Strategies 3 and 1 are deliberately not in ascending order: the joined study has to keep the
  // order of its parts and not sort them.
  const Case cases[] = {
      {"without colonies", {""}, {3, 1}},
      {"two colonies", {"rule", "greedy"}, {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto part = [&](uint64_t first) { return Runs(c.colonies, c.strategies, first, 2); };
    // Seeds 5, 1 and 3 begin the parts, two seeds each, and the traces come in another order than
    // the CSVs, so neither the order of arguments nor their pairing by position can give the right
    // result.
    const JoinedStudy joined = JoinParts(
        {Csv("c.csv", part(5), c.colonies), Csv("a.csv", part(1), c.colonies),
         Csv("b.csv", part(3), c.colonies)},
        {Trace("b.trace", part(3)), Trace("c.trace", part(5)), Trace("a.trace", part(1))});
    const std::vector<RunResult> whole = Runs(c.colonies, c.strategies, 1, 6);
    // Comparing the written text covers the order of rows, the run numbers and the settings at
    // once.
    EXPECT_EQ(ResultsCsv(joined.results, joined.optimum, joined.settings),
              ResultsCsv(whole, 20.0, Settings(c.colonies)));
    EXPECT_EQ(TraceCsv(joined.results), TraceCsv(whole));
    EXPECT_EQ(joined.colonies.size(), c.colonies.front().empty() ? 0 : c.colonies.size());
    EXPECT_EQ(joined.warnings, std::vector<std::string>{});
  }
}

TEST(StudyParts, PartsThatDoNotBelongTogetherAreRefusedNamingFileAndDifference) {
  const std::vector<std::string> plain = {""}, colonies = {"rule", "greedy"};
  const auto runs = [](uint64_t first, std::vector<uint8_t> strategies = {1, 3}) {
    return Runs({""}, strategies, first, 2);
  };
  std::vector<RunResult> clock = runs(3);
  clock[1].seed.reset();
  PartText older = Csv("b.csv", runs(3), plain);
  // Only the header loses its columns from otisk_modelu on; the rows keep their values, so the
  // refusal has to come from the header.
  older.text.replace(older.text.find(",otisk_modelu"),
                     older.text.find("\r\n") - older.text.find(",otisk_modelu"), "");
  PartText otherKeys = Csv("b.csv", Runs(colonies, {1}, 3, 2), colonies);
  otherKeys.text.replace(otherKeys.text.rfind("q0=1"), 4, "q0=0.5");
  struct Case {
    const char* name;
    std::vector<PartText> csvs, traces;
    std::string message;
  };
  const PartText a = Csv("a.csv", runs(1), plain);
  const Case cases[] = {
      {"another robot",
       {a, Csv("b.csv", runs(3), plain, "51a5280716c9e1ba,1,1,19,19,0.5,rectangle,1,3,,")},
       {},
       "Soubor b.csv, řádek 2 nepatří ke studii souboru a.csv: robot je '0.5', tam '1'"},
      {"another model",
       {a, Csv("b.csv", runs(3), plain, "51a5280716c9e1bb,1,1,19,19,1,rectangle,1,3,,")},
       {},
       "otisk_modelu je '51a5280716c9e1bb', tam '51a5280716c9e1ba'"},
      {"colonies beside none",
       {a, Csv("b.csv", Runs(colonies, {1, 3}, 3, 2), colonies)},
       {},
       "Soubor b.csv má jiné sloupce než a.csv"},
      {"another colony of the same name",
       {Csv("a.csv", Runs(colonies, {1}, 1, 2), colonies), otherKeys},
       {},
       "Soubor b.csv, řádek 5: kolonie greedy má klíče 'deposit=arrivals"},
      {"a seed twice",
       {a, Csv("b.csv", runs(2), plain)},
       {},
       "Soubor b.csv, řádek 2: běh semínka 2 (strategie 1) je už v souboru a.csv, řádek 3"},
      {"other strategies",
       {a, Csv("b.csv", runs(3, {1, 5}), plain)},
       {},
       "Soubor b.csv má jiné kolonie a strategie (strategie 1; strategie 5) než a.csv (strategie "
       "1; strategie 3)"},
      {"fewer strategies in a finished part",
       {a, Csv("b.csv", runs(3, {1}), plain)},
       {},
       "Soubor b.csv má jiné kolonie a strategie (strategie 1)"},
      {"a clock-seeded run",
       {a, Csv("b.csv", clock, plain)},
       {},
       "Soubor b.csv, řádek 3: běh bez semínka (hodiny) nelze přiřadit"},
      {"a CSV without the settings", {a, older}, {}, "Soubor b.csv nemá záhlaví CSV studie"},
      {"no run", {Csv("a.csv", {}, plain)}, {}, "Soubory studie neobsahují žádný běh"},
      {"a trace of no run",
       {a},
       {Trace("a.trace", runs(1)), Trace("b.trace", runs(3))},
       "Soubor b.trace, řádek 2: běh semínka 3 (strategie 1) není v žádném CSV"},
      {"a run without its trace",
       {a, Csv("b.csv", runs(3), plain)},
       {Trace("a.trace", runs(1))},
       "Soubor b.csv, řádek 2: běh semínka 3 (strategie 1) nemá ve stopách celou stopu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf([&] { JoinParts(c.csvs, c.traces); });
    // A case gives only the part of the message that matters to it, so it is searched for within
    // the error.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

/// Part `index` of 3 of the split study of 9 runs from seed 1 per strategy, 1 and 3: seeds 1 ... 3,
/// 4 ... 6, 7 ... 9.
PartText SplitPart(const std::string& file, uint32_t index, uint32_t count = 3) {
  // Of 9 seeds in 3 parts, index 1 gets first seed 4 and 3 runs. The part also goes into the
  // settings, so each CSV tells which share of which study it holds.
  const PartOfStudy part{.index = index, .count = count, .firstSeed = 1, .runs = 9};
  const std::vector<RunResult> runs = Runs({""}, {1, 3}, part.FirstSeedOfPart(), part.Runs());
  return {file, ResultsCsv(runs, 20.0, StudySettings({{"", kCommonSettings}}, part))};
}

TEST(StudyParts, ASplitStudyTellsWhichOfItsPartsAndSeedsAreMissing) {
  PartText killed = SplitPart("c.csv.antpath-1.part", 2);
  // The cut keeps the line end after seed 7, so that row still counts as whole. Seeds 8 and 9 are
  // then missing for strategy 1 but 7 to 9 for strategy 3, which is why this case lists them by
  // strategy.
  killed.text.resize(killed.text.find("\r\n2,8,1,") + 2);  // after its first run, seed 7
  struct Case {
    const char* name;
    std::vector<PartText> parts;
    std::string missing;
  };
  const Case cases[] = {
      {"every part", {SplitPart("c.csv", 2), SplitPart("a.csv", 0), SplitPart("b.csv", 1)}, ""},
      {"the middle part missing",
       {SplitPart("a.csv", 0), SplitPart("c.csv", 2)},
       "chybí část 1 z 3; chybějící semínka: 4 až 6"},
      {"the last part missing",
       {SplitPart("a.csv", 0), SplitPart("b.csv", 1)},
       "chybí část 2 z 3; chybějící semínka: 7 až 9"},
      {"two parts missing",
       {SplitPart("a.csv", 0)},
       "chybí části 1 až 2 z 3; chybějící semínka: 4 až 9"},
      {"a part killed after its first run",
       {SplitPart("a.csv", 0), SplitPart("b.csv", 1), killed},
       "chybějící semínka: strategie 1: 8 až 9; strategie 3: 7 až 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JoinedStudy joined = JoinParts(c.parts, {});
    EXPECT_EQ(joined.missing, c.missing);
    // 9 seeds by 2 strategies, even where a single part with 6 rows is given: the count comes from
    // the split recorded in the CSV, not from the rows present.
    EXPECT_EQ(joined.studyRuns, 18u);
  }
  // The whole split study is the study of one process, without the parts' columns.
  const JoinedStudy whole =
      JoinParts({SplitPart("a.csv", 0), SplitPart("b.csv", 1), SplitPart("c.csv", 2)}, {});
  EXPECT_EQ(ResultsCsv(whole.results, whole.optimum, whole.settings),
            ResultsCsv(Runs({""}, {1, 3}, 1, 9), 20.0, Settings({""})));
  // Parts of a split into 3 and a split into 4 are not of one study, even though their seeds might
  // fit.
  const std::string error = ErrorOf([] {
    JoinParts({SplitPart("a.csv", 0), SplitPart("b.csv", 2, 4)}, {});
  });
  EXPECT_NE(error.find("Soubor b.csv, řádek 2 nepatří ke studii souboru a.csv: casti je '4', tam "
                       "'3'"),
            std::string::npos)
      << error;
}

/// A killed study leaves its CSV and trace as FILE.part, the last row perhaps cut, the trace
/// behind the CSV by a run.
TEST(StudyParts, KilledPartsAreReadUpToTheirLastWholeRowAndNamed) {
  const std::vector<std::string> plain = {""};
  const std::vector<RunResult> first = Runs(plain, {1, 3}, 1, 2),
                               second = Runs(plain, {1, 3}, 3, 2);
  PartText killed = Csv("b.csv.part", second, plain);
  // The searched text is 8 characters, so 4 more of the row remain: seed 3 of strategy 3 is cut
  // mid-row and only the two rows of strategy 1 are whole. Lacking a strategy is accepted here,
  // while a finished part is refused for it.
  killed.text.resize(killed.text.find("\r\n1,3,3,") + 12);
  PartText killedTrace = Trace("b.trace.part", second);
  // Leaves "2,4" of a row of seed 4, strategy 1, whose CSV row is whole. In a killed part such a
  // run is left out with a warning; in a finished one it is an error.
  killedTrace.text.resize(killedTrace.text.find("2,4,1,2,") + 3);
  const JoinedStudy joined =
      JoinParts({Csv("a.csv", first, plain), killed}, {Trace("a.trace", first), killedTrace});
  EXPECT_EQ(joined.warnings,
            (std::vector<std::string>{
                "Varování: b.csv.part je výstup přerušené studie: čtu ho po poslední celý řádek.",
                "Varování: b.trace.part je výstup přerušené studie: čtu ho po poslední celý "
                "řádek.",
                "Varování: běh semínka 4 (strategie 1) ze souboru b.csv.part nemá celou stopu, "
                "souhrn ho vynechává."}));
  // Strategy 1: seeds 1 ... 3 (4 has half a trace); strategy 3: seeds 1, 2 (3 has no whole row).
  std::vector<uint64_t> seeds;
  // Seed and strategy in one number, 23 being seed 2 of strategy 3, so one comparison checks both
  // which runs remain and their order.
  for (const RunResult& r : joined.results) seeds.push_back(*r.seed * 10 + r.strategy);
  EXPECT_EQ(seeds, (std::vector<uint64_t>{11, 21, 31, 13, 23}));
}

}  // namespace

}  // namespace antpath

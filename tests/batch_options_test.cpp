/*
 * Checks how ParseOptions turns the arguments of antpath-batch into a BatchOptions, which texts it
 * refuses and in what words, along with one refusal of ParseSummaryOptions and the layout of both
 * help texts. The argument lists carry no program name, and the number passed beside them becomes
 * the count of jobs when --jobs is absent. Tests that need a valid command line start from
 * kRequired, usually extended through With, so that only the options under test differ. A refusal
 * arrives as an AppError, caught in place or turned into text by ErrorOf, and is mostly matched by
 * a part of its message. No study is run here, and kRequired, a constant, is all the tests share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/options.h"
#include "batch/summary_options.h"
#include "error_text.h"
#include "platform/app_error.h"

namespace antpath {

namespace {

// The shortest command line that is accepted: a model file, a start and a goal. Tests that pass it
// expect no complaint about a missing option, so a new mandatory option has to be added here too.
const std::vector<std::string> kRequired = {"model.txt", "--start", "1,2", "--goal", "3,4"};

// Works on a copy, so kRequired stays as it is for the next test. The options go after the
// required ones, which means a bare word among them, such as other.txt, is met as a second model
// file.
std::vector<std::string> With(std::vector<std::string> options) {
  std::vector<std::string> args = kRequired;
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

TEST(BatchOptions, DefaultsAreTheWindowsAndOneRunOnEveryCore) {
  // The 6 stands for the number of cores and differs from the other defaults, so finding it in
  // jobs below shows where it came from.
  const BatchOptions options = ParseOptions(kRequired, 6);
  EXPECT_EQ(options.modelFile, "model.txt");
  // Coordinates and parameters are compared as text because parsing keeps them as they were typed;
  // the counts runs and jobs are already numbers.
  EXPECT_EQ(options.startX, "1");
  EXPECT_EQ(options.startY, "2");
  EXPECT_EQ(options.goalX, "3");
  EXPECT_EQ(options.goalY, "4");
  EXPECT_EQ(options.robot, "1");
  EXPECT_EQ(options.ants, "15");
  EXPECT_EQ(options.alpha, "3");
  EXPECT_EQ(options.beta, "2");
  EXPECT_EQ(options.evaporation, "1");
  EXPECT_EQ(options.strategies, std::vector<std::string>{"1"});
  EXPECT_EQ(options.visibility, antpath::Visibility::kRectangle);
  // These limits have no default value: each stays unset until its option is given.
  EXPECT_FALSE(options.cycles || options.goalHits || options.timeMs);
  EXPECT_EQ(options.runs, 1u);
  EXPECT_FALSE(options.seed);
  EXPECT_EQ(options.jobs, 6u);
  EXPECT_FALSE(options.out || options.csv || options.trace || options.plot || options.help);
}

TEST(BatchOptions, ValuesFollowTheirOptionOrAnEqualsSign) {
  const BatchOptions options = ParseOptions(
      With({"--strategy=1,3,5", "--alpha", "0,5", "--cycles=200", "--time-ms", "65535", "--seed",
            "18446744073709551615", "--jobs", "3", "--plot", "p.png", "--out=o"}),
      8);
  EXPECT_EQ(options.strategies, (std::vector<std::string>{"1", "3", "5"}));
  EXPECT_EQ(options.alpha, "0,5");  // read later in the user's notation, as the window reads it
  EXPECT_EQ(options.cycles, "200");
  EXPECT_EQ(options.timeMs, "65535");
  // This is 2^64 - 1, the largest seed. It is accepted because the study has its default single
  // run; with --runs 2 the next seed would not fit, which RefusalsNameTheOption checks.
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_EQ(options.jobs, 3u);
  EXPECT_EQ(options.plot, "p.png");
  EXPECT_EQ(options.out, "o");
}

TEST(BatchOptions, ColoniesRepeatInTheirOrderAndNoneMeansTheSystemsOwn) {
  EXPECT_TRUE(ParseOptions(kRequired, 1).colonies.empty());
  EXPECT_FALSE(ParseOptions(kRequired, 1).pheromoneMap);
  const BatchOptions options = ParseOptions(
      With({"--colony", "shortest", "--colony=greedy:q0=1", "--pheromone-map", "map.png"}), 1);
  // An assertion rather than an expectation, since the lines below index both elements and must
  // not run on a shorter list.
  ASSERT_EQ(options.colonies.size(), 2u);
  EXPECT_EQ(options.colonies[0].name, "shortest");
  // The name ends at the colon and the keys after it change single parameters. The comparison
  // covers the whole colony, so every parameter other than q0 has to keep its default.
  EXPECT_EQ(options.colonies[1], (StudyColony{"greedy", {.q0 = 1}}));
  EXPECT_EQ(options.pheromoneMap, "map.png");
}

TEST(BatchOptions, VisibilityIsRectangleOrExact) {
  EXPECT_EQ(ParseOptions(With({"--visibility", "exact"}), 1).visibility,
            antpath::Visibility::kExact);
  EXPECT_EQ(ParseOptions(With({"--visibility=rectangle"}), 1).visibility,
            antpath::Visibility::kRectangle);
}

TEST(BatchOptions, TextThatIsNoNumberIsLeftToTheWindowsReader) {
  const BatchOptions options =
      ParseOptions({"m.txt", "--ants", "abc", "--start", "x,y", "--goal", "3,4"}, 1);
  // Text that is no number passes, while a whole number out of range is refused: --start x,y is
  // kept, but --start 65536,0 fails in RefusalsNameTheOption. Only the shape X,Y is required of
  // the text here.
  EXPECT_EQ(options.ants, "abc");
  EXPECT_EQ(options.startX, "x");
}

TEST(BatchOptions, HelpNeedsNoOtherOption) {
  EXPECT_TRUE(ParseOptions({"--help"}, 1).help);
  // The unknown --colour comes first and would be refused by itself, yet -h wins, so a user with a
  // wrong command line still gets the help.
  EXPECT_TRUE(ParseOptions({"--colour", "-h"}, 1).help);
}

TEST(BatchOptions, VersionNeedsNoOtherOption) {
  EXPECT_TRUE(ParseOptions({"--version"}, 1).version);
  // A run count of 0 and the missing start and goal would each be refused without --version.
  EXPECT_TRUE(ParseOptions({"m.txt", "--runs", "0", "--version"}, 1).version);
  // With both given, help takes precedence and version stays false.
  EXPECT_FALSE(ParseOptions({"--help", "--version"}, 1).version);
}

TEST(BatchOptions, RefusalsNameTheOption) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // A part of the expected message, enough to identify the refusal and, in many cases, the
    // offending value.
    const char* message;
  };
  // The cases sit at the edges of what is accepted: 65536 is one above the largest coordinate,
  // 1000001 and 1025 are one above the limits of --runs and --jobs, and 18446744073709551616 is
  // 2^64. For --colour the suggestion is --colony, two replaced letters away.
  const Case cases[] = {
      {"unknown", With({"--colour", "red"}),
       "Neznámá volba: --colour (myslíte --colony?; nápověda: --help)"},
      {"missing value", With({"--runs"}), "Volba --runs potřebuje hodnotu"},
      {"repeated", With({"--ants", "3", "--ants", "4"}), "Volba --ants je zadána vícekrát"},
      {"second model file", With({"other.txt"}), "Soubor modelu je zadán vícekrát: other.txt"},
      {"no model file", {"--start", "1,2", "--goal", "3,4"}, "Chybí soubor modelu"},
      {"no start", {"m.txt", "--goal", "3,4"}, "Chybí povinná volba --start X,Y"},
      {"three coordinates",
       {"m.txt", "--start", "1,2,3", "--goal", "3,4"},
       "Volba --start potřebuje dvě celá čísla ve tvaru X,Y, ne '1,2,3'"},
      {"empty coordinate", {"m.txt", "--start", "1,", "--goal", "3,4"}, "ve tvaru X,Y"},
      {"coordinate above 65535",
       {"m.txt", "--start", "65536,0", "--goal", "3,4"},
       "Hodnota volby --start musí být celé číslo od 0 do 65535, ne '65536'"},
      {"negative cycles", With({"--cycles", "-1"}), "od 0 do 65535, ne '-1'"},
      {"huge time limit", With({"--time-ms", "99999999999999999999999"}), "od 0 do 65535"},
      {"empty strategy", With({"--strategy", "1,,2"}), "Seznam volby --strategy má prázdnou"},
      {"repeated strategy", With({"--strategy", "2,3,2"}),
       "Strategie 2 je v seznamu volby --strategy vícekrát"},
      {"no runs", With({"--runs", "0"}), "--runs musí být celé číslo od 1 do 1000000, ne '0'"},
      {"too many runs", With({"--runs", "1000001"}), "od 1 do 1000000"},
      {"runs with a sign", With({"--runs", "+5"}), "ne '+5'"},
      {"jobs beyond the limit", With({"--jobs", "1025"}),
       "--jobs musí být celé číslo od 1 do 1024"},
      {"seed beyond 64 bits", With({"--seed", "18446744073709551616"}), "--seed musí být"},
      {"unknown visibility", With({"--visibility", "Exact"}),
       "Hodnota volby --visibility musí být rectangle nebo exact, ne 'Exact'"},
      {"empty visibility", With({"--visibility="}), "musí být rectangle nebo exact, ne ''"},
      {"seeds running past 64 bits", With({"--seed", "18446744073709551615", "--runs", "2"}),
       "Semínka běhů od --seed přesahují"},
      {"two colonies of one name", With({"--colony", "rule", "--colony", "rule:q0=1"}),
       "Kolonie rule je volbou --colony zadána vícekrát"},
      {"a colony's unknown preset", With({"--colony=fast"}), "neznámá předvolba 'fast'"},
      {"repeated map", With({"--pheromone-map", "a.png", "--pheromone-map", "b.png"}),
       "Volba --pheromone-map je zadána vícekrát"},
      {"animation without a seed to replay", With({"--animation", "a.gif"}),
       "Volba --animation potřebuje --seed"},
      {"animation without frames",
       With({"--seed", "1", "--animation", "a.gif", "--animation-every", "0"}),
       "--animation-every musí být celé číslo od 1 do 65535, ne '0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseOptions(c.args, 1);
      // Reached only when ParseOptions returns. An exception of another type than AppError is not
      // caught below and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const AppError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(BatchOptions, ZeroAndNegativeZeroStayForTheWindowsChecks) {
  const BatchOptions options =
      ParseOptions(With({"--ants", "0", "--cycles", "-0", "--strategy", "0"}), 1);
  EXPECT_EQ(options.ants, "0");
  // The sign is kept in the text. As a number -0 is 0 and so within 0 to 65535, whereas -1 is
  // refused during parsing.
  EXPECT_EQ(options.cycles, "-0");
  EXPECT_EQ(options.strategies, std::vector<std::string>{"0"});
}

// A study of 10 runs from seed 1 in 3 parts: the runs after the first 0, 3 and 6 (10 k / 3
// rounded down) of 10, that is seeds 1 ... 3, 4 ... 6 and 7 ... 10.
TEST(BatchOptions, APartRunsItsShareOfTheWholeStudysSeeds) {
  struct Case {
    const char* part;
    uint32_t runs;
    uint64_t seed;
  };
  const Case cases[] = {{"0/3", 3, 1}, {"1/3", 3, 4}, {"2/3", 4, 7}, {"0/1", 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const BatchOptions options =
        ParseOptions(With({"--runs", "10", "--seed", "1", "--part", c.part}), 1);
    // After parsing, runs and seed describe this part alone, while options.part keeps the numbers
    // of the whole study. For 2/3 that is 4 runs from seed 7 here, against 10 runs from seed 1
    // there.
    EXPECT_EQ(options.runs, c.runs);
    EXPECT_EQ(options.seed, c.seed);
    ASSERT_TRUE(options.part.has_value());
    EXPECT_EQ(options.part->runs, 10u);
    EXPECT_EQ(options.part->firstSeed, 1u);
  }
  // Without --part the field stays empty, unlike 0/1, which covers the whole study and still
  // counts as a part.
  EXPECT_FALSE(ParseOptions(With({"--runs", "10"}), 1).part.has_value());
}

TEST(BatchOptions, APartOfNoWholeStudyIsRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // The beginning shared by the refusals of a malformed K/N; the quoted value follows it. K counts
  // from 0, so of 3 parts the last is 2/3 and 3/3 is refused.
  const char* notAPart = "Volba --part potřebuje K/N, část K od 0 do N-1 z N částí, ne ";
  const Case cases[] = {
      {"the part after the last", With({"--seed", "1", "--runs", "9", "--part", "3/3"}), "'3/3'"},
      {"no number of parts", With({"--seed", "1", "--runs", "9", "--part", "1"}), "'1'"},
      {"no parts", With({"--seed", "1", "--runs", "9", "--part", "0/0"}), "'0/0'"},
      {"a sign", With({"--seed", "1", "--runs", "9", "--part", "+1/3"}), "'+1/3'"},
      {"without a seed", With({"--runs", "9", "--part", "1/3"}), "Volba --part potřebuje --seed"},
      {"more parts than runs", With({"--seed", "1", "--runs", "3", "--part", "1/4"}),
       "Studii o 3 bězích nelze rozdělit na 4 částí"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf([&] { ParseOptions(c.args, 1); });
    // A message that starts with a quote is only the value, to be joined to the shared beginning.
    // The others are searched for as they stand.
    const bool partText = std::string(c.message).starts_with("'");
    EXPECT_NE(error.find(partText ? notAPart + std::string(c.message) : c.message),
              std::string::npos)
        << error;
  }
}

// The nearest option is at most two edits away, a swap of neighbours counting one, or the only
// one the unknown name begins.
TEST(BatchOptions, AnUnknownOptionNamesTheNearestKnownOne) {
  struct Case {
    const char* name;
    std::string arg;
    const char* message;
  };
  // For --seeds=3 the name is compared without its value, though the message repeats the whole
  // argument. --pheromone is four letters short of --pheromone-map, too far by edits, and is
  // matched as its beginning; --anima begins both --animation and --animation-every, so nothing is
  // suggested.
  const Case cases[] = {
      {"a letter short", "--cycle", "Neznámá volba: --cycle (myslíte --cycles?; nápověda: --help)"},
      {"a value after it", "--seeds=3", "Neznámá volba: --seeds=3 (myslíte --seed?; nápověda"},
      {"two letters swapped", "--qiuet", "(myslíte --quiet?;"},
      {"a switch misspelt", "--verbse", "(myslíte --verbose?;"},
      {"the beginning of one option", "--pheromone", "(myslíte --pheromone-map?;"},
      {"nothing near", "--xyzzy", "Neznámá volba: --xyzzy (nápověda: --help)"},
      {"the beginning of two options", "--anima", "Neznámá volba: --anima (nápověda: --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The "1" follows each option as its value would. By itself it would count as a second model
    // file, so the unknown option has to be reported before it is reached.
    const std::string error = ErrorOf([&] { ParseOptions(With({c.arg, "1"}), 1); });
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // Compared whole, because the summary has options of its own and its hint points to the help of
  // the summary command.
  EXPECT_EQ(ErrorOf([] {
              ParseSummaryOptions({"a.csv", "--allow-runing"});
            }),
            "Neznámá volba: --allow-runing (myslíte --allow-running?; nápověda: antpath-batch "
            "summary --help)");
}

TEST(BatchOptions, AHyphenIsTheStandardOutputForTheRows) {
  const BatchOptions csv = ParseOptions(With({"--csv", "-"}), 1);
  // A hyphen leaves csv unset, the same state as no --csv at all, so later code has one case to
  // handle instead of two.
  EXPECT_FALSE(csv.csv) << "the CSV goes to the standard output as without --csv";
  EXPECT_FALSE(csv.traceToStandardOutput);
  const BatchOptions trace = ParseOptions(With({"--csv", "r.csv", "--trace=-"}), 1);
  // The trace, unlike the CSV, gets a real path to open, and the flag beside it records that this
  // path is the standard output.
  EXPECT_EQ(trace.trace, "/dev/stdout");
  EXPECT_TRUE(trace.traceToStandardOutput);
  EXPECT_EQ(trace.csv, "r.csv");
  // Without a --csv file the standard output carries the CSV already.
  for (const std::vector<std::string>& both :
       {std::vector<std::string>{"--trace", "-"}, {"--csv", "-", "--trace", "-"}})
    EXPECT_NE(ErrorOf([&] {
                ParseOptions(With(both), 1);
              }).find("Volba --trace - potřebuje --csv SOUBOR"),
              std::string::npos);
  // The first --csv leaves the field unset, so a repeat cannot be recognised by looking at whether
  // csv already holds a value.
  EXPECT_EQ(ErrorOf([] {
              ParseOptions(With({"--csv", "-", "--csv", "r.csv"}), 1);
            }),
            "Volba --csv je zadána vícekrát");
}

TEST(BatchOptions, QuietAndProgressAreSwitchesThatExcludeEachOther) {
  EXPECT_FALSE(ParseOptions(kRequired, 1).quiet || ParseOptions(kRequired, 1).progress);
  EXPECT_TRUE(ParseOptions(With({"--quiet"}), 1).quiet);
  EXPECT_TRUE(ParseOptions(With({"--progress", "--runs", "2"}), 1).progress);
  EXPECT_EQ(ErrorOf([] {
              ParseOptions(With({"--quiet", "--progress"}), 1);
            }),
            "Volby --quiet a --progress se vylučují: --quiet řádek průběhu skryje");
}

/// The characters of UTF-8 text: every byte but the continuation bytes.
size_t Characters(const std::string& line) {
  // In UTF-8 a continuation byte has the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. The
  // letter č is the bytes C4 8D: the first adds 1 and the second 0, so it counts as one column,
  // where size() would give 2.
  size_t count = 0;
  for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(BatchOptions, TheHelpsFitEightyColumnsAndSayHowValuesAreWritten) {
  for (const std::string& help : {UsageText(), SummaryUsageText()}) {
    size_t from = 0;
    // Cuts the text at each newline, with from at the start of the current line and end at its
    // newline, which is not counted. The step must move from past end before it searches for the
    // next one.
    for (size_t end = help.find('\n'); end != std::string::npos;
         from = end + 1, end = help.find('\n', from)) {
      const std::string line = help.substr(from, end - from);
      EXPECT_LE(Characters(line), 80u) << line;
    }
    EXPECT_NE(help.find("za rovnítkem: --"), std::string::npos) << "the --option=value form";
  }
  // The phrase with a line break in it also fixes where that help line wraps and how far its
  // continuation is indented, so rewrapping the help means changing it here.
  for (const char* said :
       {"Celá čísla berou --start, --goal, --ants,", "--quiet", "--progress",
        "klíče za dvojtečkou mění\n                     předvolbu JMENO",
        "FILE '-' je u --csv a --trace standardní výstup", "příponu svého formátu"})
    EXPECT_NE(UsageText().find(said), std::string::npos) << said;
}

}  // namespace

}  // namespace antpath

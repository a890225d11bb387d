#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "batch_files.h"
#include "batch_folder.h"
#include "batch_run.h"
#include "platform/locale.h"
#include "platform/output_lock.h"
#include "platform/program_folder.h"
#include "platform/version.h"
#include "seams.h"
#include "study/run/study_settings.h"
#include "wall_model.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// 20 x 20, one obstacle grown by the robot size 1 to x 4..11, y 4..9. From start (0, 8) the
/// goal (5, 20) is in sight 13 away, but its bounding rectangle reaches into the grown box: the
/// rectangle rule goes round the corner (4, 9), sqrt(17) + sqrt(122) long.
constexpr const char* kBesideModel =
    "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=20\r\n[Prekazky]\r\nPocet=1\r\n"
    "[0]\r\nX_1:=5\r\nY_1:=5\r\nX_2:=10\r\nY_2:=8\r\n";
// (0, 8) to (4, 9) is 4 across and 1 up, (4, 9) to (5, 20) is 1 across and 11 up: about 15.17 in
// all, against 13 for the straight line.
const double kBesideRoundTheCorner = std::sqrt(17.0) + std::sqrt(122.0);

/// 20 x 20 with the goal (15, 15) walled in on all four sides by touching obstacles, which make
/// every corner near it disappear inside a neighbour's grown box.
constexpr const char* kWalledGoalModel =
    "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=20\r\n[Prekazky]\r\nPocet=4\r\n"
    "[0]\r\nX_1:=10\r\nY_1:=10\r\nX_2:=20\r\nY_2:=12\r\n"
    "[1]\r\nX_1:=10\r\nY_1:=18\r\nX_2:=20\r\nY_2:=20\r\n"
    "[2]\r\nX_1:=10\r\nY_1:=10\r\nX_2:=12\r\nY_2:=20\r\n"
    "[3]\r\nX_1:=18\r\nY_1:=10\r\nX_2:=20\r\nY_2:=20\r\n";

// Drops the carriage return, so files with either kind of line end compare alike. A line feed at
// the very end adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// A number of the CSV, which always has a decimal point whatever the locale.
double Number(const std::string& text) {
  // Stays NAN where the text does not begin with a number, and a NAN fails the comparisons made
  // with it, so an empty field cannot pass as 0.
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  // getline gives no field after a last comma. Without this "1,," would have two fields instead of
  // three, and reading the empty gap at the end of a row would go past the end.
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

/// The model file, then the words of the text, parted by blanks, then the further arguments.
std::vector<std::string> CommandLine(const fs::path& model, const std::string& words,
                                     std::vector<std::string> further = {}) {
  // Words are split at blanks, so a path, which may hold blanks, belongs in further, where each
  // item is passed on whole.
  std::vector<std::string> args = {model.string()};
  std::istringstream stream(words);
  for (std::string word; stream >> word;) args.push_back(word);
  args.insert(args.end(), further.begin(), further.end());
  return args;
}

/// The cells of a line of the table: texts parted by two blanks or more.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  for (size_t from = line.find_first_not_of(' '); from != std::string::npos;) {
    // A single blank stays inside a cell: "1    95,0 %  -" gives "1", "95,0 %" and "-". In the
    // last cell gap is npos, and the length npos - from still reaches to the end of the line.
    const size_t gap = line.find("  ", from);
    cells.push_back(line.substr(from, gap - from));
    from = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
  }
  return cells;
}

/// Column indices of the results CSV.
enum Column { kRun, kSeed, kStrategy, kFound = 6, kLength, kSteps, kCycles, kTime, kOptimum, kGap };

class Batch : public BatchFolder {
 protected:
  Outcome Run(const std::vector<std::string>& args) const { return RunCaptured(args); }

  /// The files in the folder and below it.
  size_t FilesUnder(const fs::path& path) const {
    // A missing folder counts as empty; the iterator below would throw for it.
    if (!fs::exists(path)) return 0;
    // Folders are counted like files, so a folder with one file in it below the path gives 2.
    return static_cast<size_t>(
        std::distance(fs::recursive_directory_iterator(path), fs::recursive_directory_iterator()));
  }
};

// One refused command line and a fragment of the text expected for it. The test of refused points
// and model files puts the model, the start and the goal into options itself, because there each
// of them can be the missing or wrong part.
struct RefusedCase {
  const char* name;
  std::vector<std::string> options;  ///< after the model file and a valid start and goal
  const char* message;               ///< a part of what err says
};

TEST_F(Batch, RefusedCommandLinesEndWithStatusTwoAndWriteNothing) {
  const RefusedCase cases[] = {
      {"unknown option", {"--cycles", "5", "--colour", "red"}, "Neznámá volba: --colour"},
      {"missing value", {"--cycles"}, "Volba --cycles potřebuje hodnotu"},
      {"the next option for a value",
       {"--cycles", "--runs", "2"},
       "Volba --cycles potřebuje hodnotu"},
      {"repeated option", {"--cycles", "5", "--cycles", "6"}, "Volba --cycles je zadána vícekrát"},
      {"no runs", {"--cycles", "5", "--runs", "0"}, "--runs musí být celé číslo od 1"},
      {"no workers", {"--cycles", "5", "--jobs", "0"}, "--jobs musí být celé číslo od 1"},
      {"seed not a number", {"--cycles", "5", "--seed", "x1"}, "--seed musí být celé číslo"},
      {"cycles that would wrap",
       {"--cycles", "70000"},
       "--cycles musí být celé číslo od 0 do 65535"},
      {"negative ants", {"--cycles", "5", "--ants", "-5"}, "--ants musí být celé číslo od 0"},
      {"no stop criterion", {}, "Je nutné zadat alespoň jeden parametr ukončení běhu programu."},
      {"alpha no number", {"--cycles", "5", "--alpha", "abc"}, "'abc' není reálné číslo."},
      {"no ants", {"--cycles", "5", "--ants", "0"}, "Zadání odmítnuto"},
      {"alpha zero", {"--cycles", "5", "--alpha", "0"}, "Zadání odmítnuto"},
      {"strategy 6 in a list",
       {"--cycles", "5", "--strategy", "1,6"},
       "Zkontrolujte strategii ukládání feromonové stopy."},
      {"evaporation above 1",
       {"--cycles", "5", "--evaporation", "1.5"},
       "Koeficient odpařování feromonu musí být v intervalu (0,1>"},
      {"unknown visibility rule",
       {"--cycles", "5", "--visibility", "exakt"},
       "Hodnota volby --visibility musí být rectangle nebo exact, ne 'exakt'"},
      {"csv into a missing folder",
       {"--cycles", "5", "--csv", "nowhere/r.csv"},
       "Složka výstupu volby --csv neexistuje"},
      {"colony with an unknown key",
       {"--cycles", "5", "--colony", "rule", "--colony", "x:speed=2"},
       "Volba --colony: neznámý klíč 'speed'"},
      {"colony named as a spreadsheet formula",
       {"--cycles", "5", "--colony=-x:q0=1"},
       "Jméno kolonie ve volbě --colony nesmí začínat znakem + ani -"},
      {"colony of a colon without keys",
       {"--cycles", "5", "--colony", "shortest:"},
       "Volba --colony: za dvojtečkou chybí klíče, ne 'shortest:'"},
      {"pheromone map into a missing folder",
       {"--cycles", "5", "--pheromone-map", "nowhere/m.png"},
       "Složka výstupu volby --pheromone-map neexistuje"},
      {"csv without a name", {"--cycles", "5", "--csv", ""}, "Výstup volby --csv nemá jméno"},
      {"csv where no file can be made",
       {"--cycles", "5", "--csv", "/proc/x.csv"},
       "Výstup volby --csv nelze zapsat"},
      {"plot where no file can be made",
       {"--cycles", "5", "--plot", "/proc/x.png"},
       "Výstup volby --plot nelze zapsat"},
      {"csv onto the trace",
       {"--cycles", "5", "--csv", Path("trace.csv").string()},
       "Volby --csv a --trace míří na týž soubor"},
      {"a strategy's map onto the csv",
       {"--cycles", "5", "--strategy", "1,3", "--pheromone-map", Path("m.png").string(), "--csv",
        Path("m-3.png").string()},
       "Volby --csv a --pheromone-map míří na týž soubor"},
      {"a colony's map onto the csv",
       {"--cycles", "5", "--colony", "a:q0=1", "--colony", "rule", "--csv",
        Path("m-rule-1.png").string(), "--pheromone-map", Path("m.png").string()},
       "Volby --csv a --pheromone-map míří na týž soubor"},
      {"animation into a missing folder",
       {"--cycles", "5", "--seed", "1", "--animation", "nowhere/a.gif"},
       "Složka výstupu volby --animation neexistuje"},
      {"animation onto the trace",
       {"--cycles", "5", "--seed", "1", "--animation", Path("trace.csv").string()},
       "Volby --trace a --animation míří na týž soubor"},
      {"csv onto the records folder the study makes",
       {"--cycles", "5", "--csv", Path("out/Reseni").string()},
       "Výstup volby --csv je složka záznamů běhů"},
      {"a map name longer than a folder takes",
       {"--cycles", "5", "--pheromone-map", Path(std::string(300, 'm')).string()},
       "Jméno souboru výstupu volby --pheromone-map je delší než 231 bajtů"},
      {"csv onto the lock file of the trace",
       {"--cycles", "5", "--csv", Path(".trace.csv.antpath-lock").string()},
       "Výstup volby --csv je pomocný soubor výstupu volby --trace"},
      {"csv onto the part file of the trace",
       {"--cycles", "5", "--csv",
        Path("trace.csv").string() + ".antpath-" + std::to_string(getpid()) + ".part"},
       "Výstup volby --csv je pomocný soubor výstupu volby --trace"},
      // Relative names, of files that do not exist yet, in the test's folder.
      {"csv onto the trace by a relative name",
       {"--cycles", "5", "--csv", "trace.csv"},
       "Volby --csv a --trace míří na týž soubor"},
      {"plot onto the csv through a folder",
       {"--cycles", "5", "--csv", "same.out", "--plot", "program/../same.out"},
       "Volby --csv a --plot míří na týž soubor"},
      {"animation onto the lock file of the csv",
       {"--cycles", "5", "--seed", "1", "--csv", "x.csv", "--animation", ".x.csv.antpath-lock"},
       "Výstup volby --animation je pomocný soubor výstupu volby --csv"},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  const ScopedCurrentFolder here(Path(""));
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {model.string(),
                                     "--start",
                                     "1,1",
                                     "--goal",
                                     "19,19",
                                     "--out",
                                     Path("out").string(),
                                     "--trace",
                                     Path("trace.csv").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(fs::exists(Path("out")));
    EXPECT_EQ(Names(Path("")), (std::set<std::string>{"m.txt", "program"}))
        << "no output, part file or lock file";
    EXPECT_EQ(FilesUnder(Path("program")), 0u);
  }
}

// The window's message stays as the window shows it; the line after it says which option to
// change and how.
TEST_F(Batch, TheWindowsRefusalsAreFollowedByWhatToGiveInstead) {
  struct Case {
    const char* name;
    const char* separator;  ///< of the user's notation
    std::string start;
    std::vector<std::string> options;
    const char* err;
  };
  const Case cases[] = {
      {"no cycles",
       ".",
       "1,1",
       {"--cycles", "0"},
       "Zkontrolujte zadané parametry.\n"
       "Volba --cycles musí být alespoň 1 (celé číslo od 1 do 65535), ne '0'.\n"},
      {"a strategy beyond 5",
       ".",
       "1,1",
       {"--cycles", "5", "--strategy", "1,6"},
       "Zkontrolujte strategii ukládání feromonové stopy.\n"
       "Volba --strategy potřebuje strategie od 1 do 5, ne '6'.\n"},
      {"a decimal comma under a decimal point",
       ".",
       "1,1",
       {"--cycles", "5", "--robot", "0,5"},
       "'0,5' není reálné číslo.\n"
       "Volba --robot potřebuje reálné číslo s desetinnou tečkou podle národního prostředí "
       "(LC_NUMERIC), tedy 0.5.\n"},
      {"a decimal point under a decimal comma",
       ",",
       "1,1",
       {"--cycles", "5", "--beta", "1.5"},
       "'1.5' není reálné číslo.\n"
       "Volba --beta potřebuje reálné číslo s desetinnou čárkou podle národního prostředí "
       "(LC_NUMERIC), tedy 1,5.\n"},
      {"no number",
       ".",
       "1,1",
       {"--cycles", "5", "--alpha", "abc"},
       "'abc' není reálné číslo.\n"
       "Volba --alpha potřebuje reálné číslo s desetinnou tečkou podle národního prostředí "
       "(LC_NUMERIC).\n"},
      {"a start with a fraction",
       ".",
       "1.5,1",
       {"--cycles", "5"},
       "'1.5' není celé číslo.\nVolba --start bere jen celá čísla.\n"},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedLocale user({c.separator, "", "d.M.yyyy"});
    std::vector<std::string> args = {
        model.string(), "--start", c.start, "--goal", "19,19", "--out", Path("out").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_FALSE(fs::exists(Path("out")));
  }
  // A limit of 0 beside another criterion: the window warns and runs, and so does the study.
  const Outcome warned = Run(CommandLine(model, "--start 1,1 --goal 19,19 --cycles 2 --goal-hits 0",
                                         {"--out", Path("out").string()}));
  EXPECT_EQ(warned.status, 0);
  EXPECT_TRUE(warned.err.starts_with(
      "Zkontrolujte zadané parametry.\n"
      "Volba --goal-hits musí být alespoň 1 (celé číslo od 1 do 65535), ne '0'.\n"))
      << warned.err;
}

// A picture's name ends in its format's extension, in any case, after the checks of its place:
// a PNG under a .jpg name would mislead whoever opens it.
TEST_F(Batch, APictureWhoseNameIsOfAnotherFormatIsRefused) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* refusal;  ///< none: written
  };
  const Case cases[] = {
      {"a plot in capitals", {"--plot", "P.PNG"}, nullptr},
      {"a map and an animation", {"--pheromone-map=m.png", "--animation", "a.Gif"}, nullptr},
      {"a plot as JPEG",
       {"--plot", "p.jpg"},
       "Výstup volby --plot musí mít příponu .png podle formátu obrázku, ne 'p.jpg'"},
      {"a map as GIF", {"--pheromone-map", "m.gif"}, "--pheromone-map musí mít příponu .png"},
      {"an animation as PNG", {"--animation", "a.png"}, "--animation musí mít příponu .gif"},
      {"a plot without an extension", {"--plot", "png"}, "ne 'png'"},
      {"a plot named as the standard output", {"--plot", "-"}, "ne '-'"},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  const ScopedCurrentFolder here(Path(""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("r.csv"));
    std::vector<std::string> args = CommandLine(
        model, "--start 1,1 --goal 19,19 --cycles 2 --seed 1 --csv r.csv --out out", c.options);
    const Outcome outcome = Run(args);
    if (c.refusal == nullptr) {
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_TRUE(fs::exists(Path(c.options.back().substr(c.options.back().find('=') + 1))));
    } else {
      EXPECT_EQ(outcome.status, 2);
      EXPECT_NE(outcome.err.find(c.refusal), std::string::npos) << outcome.err;
      EXPECT_FALSE(fs::exists(Path("r.csv")));
    }
  }
  ASSERT_EQ(Run(CommandLine(model,
                            "--start 1,1 --goal 19,19 --cycles 2 --seed 1 --csv r.csv "
                            "--trace t.csv --out out"))
                .status,
            0);
  const Outcome summary = Run({"summary", "r.csv", "--trace", "t.csv", "--plot", "p.jpg"});
  EXPECT_EQ(summary.status, 2);
  EXPECT_EQ(summary.err,
            "Výstup volby --plot musí mít příponu .png podle formátu obrázku, ne "
            "'p.jpg'.\n");
}

// The progress line goes to a terminal by default, line by line into a log with --progress, and
// nowhere with --quiet; the table stays.
TEST_F(Batch, ProgressShowsWhereItIsAskedFor) {
  struct Case {
    const char* name;
    ProgressShown onTheConsole;  ///< as main sets it: in place on a terminal
    const char* option;
    size_t lines, linesWrittenOver;
  };
  const Case cases[] = {
      {"a terminal", ProgressShown::kInPlace, nullptr, 0, 5},
      {"a log", ProgressShown::kNone, nullptr, 0, 0},
      {"a log with --progress", ProgressShown::kNone, "--progress", 4, 0},
      {"a terminal with --progress", ProgressShown::kInPlace, "--progress", 0, 5},
      {"a terminal with --quiet", ProgressShown::kInPlace, "--quiet", 0, 0},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    const StudyConsole console{.out = [](std::string_view) {},
                               .err = [&err](std::string_view text) { err += text; },
                               .progress = c.onTheConsole};
    std::vector<std::string> args =
        CommandLine(model, "--start 1,1 --goal 19,19 --cycles 2 --runs 4 --seed 1 --jobs 1",
                    {"--out", Path("out").string()});
    if (c.option != nullptr) args.push_back(c.option);
    ASSERT_EQ(RunBatch(args, console), 0) << err;
    const auto count = [&err](std::string_view part) {
      size_t n = 0;
      for (size_t at = err.find(part); at != std::string::npos; at = err.find(part, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count(" % Běhy: ") - count("\r["), c.lines) << "lines of their own: " << err;
    EXPECT_EQ(count("\r"), c.linesWrittenOver) << err;
    EXPECT_NE(err.find("Strategie"), std::string::npos) << "the table";
    if (c.lines > 0) {
      EXPECT_NE(err.find("] 100 % Běhy: 4/4\n"), std::string::npos) << err;
    }
  }
}

// Outputs that would overwrite the model, the summary of the records or each other are refused
// before any run, and everything stays as it was.
TEST_F(Batch, OutputsThatWouldDestroyTheModelOrTheRecordsAreRefused) {
  const fs::path model = Model("m.txt", kTwoBlockModel);
  // A second name for the same data. Comparing paths would not notice that writing the trace there
  // destroys the model.
  fs::create_hard_link(model, Path("same model.txt"));
  // The folder must exist for the cases below: "out/../m.txt" leads to the model just when out is
  // there, and the records need a res.txt to protect.
  fs::create_directories(Path("out/Reseni"));
  std::ofstream(Path("out/Reseni/res.txt"), std::ios::binary) << "earlier lines\r\n";
  const RefusedCase cases[] = {
      {"csv onto the model", {"--csv", model.string()}, "Výstup volby --csv je soubor modelu"},
      {"trace onto a hard link of the model",
       {"--trace", Path("same model.txt").string()},
       "Výstup volby --trace je soubor modelu"},
      {"plot by another path onto the model",
       {"--plot", (Path("out") / ".." / "m.txt").string()},
       "Výstup volby --plot je soubor modelu"},
      {"csv onto the summary of the records",
       {"--csv", Path("out/Reseni/res.txt").string()},
       "Výstup volby --csv leží ve složce záznamů běhů"},
      {"animation onto the model",
       {"--seed", "1", "--animation", model.string()},
       "Výstup volby --animation je soubor modelu"},
      {"animation among the records",
       {"--seed", "1", "--animation", Path("out/Reseni/a.gif").string()},
       "Výstup volby --animation leží ve složce záznamů běhů"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No --trace here, unlike in the test above, because one case brings its own.
    std::vector<std::string> args = {
        model.string(), "--start",           "1,1", "--goal", "19,19", "--cycles", "5",
        "--out",        Path("out").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    // Both texts are compared whole, since an output opened for writing would already have emptied
    // the file even if the study was refused afterwards.
    EXPECT_EQ(FileText(model), kTwoBlockModel);
    EXPECT_EQ(FileText(Path("out/Reseni/res.txt")), "earlier lines\r\n");
    EXPECT_EQ(FilesUnder(Path("out")), 2u) << "Reseni and res.txt";
  }
}

// A model is refused before its start and goal are looked at: the start (50, 50) lies outside
// the 10 x 10 model of defaults that the window would make of these files.
TEST_F(Batch, AModelTheWindowWouldFillWithDefaultsIsRefusedNamingWhere) {
  const std::string random = [] {
    std::string bytes;
    uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
      state = state * 1664525u + 1013904223u;
      bytes += static_cast<char>(state >> 24);
    }
    return bytes;
  }();
  struct Case {
    const char* name;
    std::string text;
    std::string message;  ///< after the path of the model file
  };
  const std::string inInfo =
      ", sekce [Info], klíč 'rozmer [x]': hodnota musí být celé číslo od 1 do 65535";
  const Case cases[] = {
      {"empty file", "", ""},
      {"UTF-16", std::string("\xFF\xFE[\0I\0n\0f\0o\0]\0", 14), ""},
      {"random bytes", random, ""},
      {"size that would wrap to 0", "[Info]\r\nrozmer [x]=65536\r\nrozmer [y]=100\r\n",
       inInfo + ", ne '65536'"},
      {"count above the sections",
       "[Info]\r\nrozmer [x]=100\r\nrozmer [y]=100\r\n[Prekazky]\r\nPocet=2\r\n"
       "[0]\r\nX_1:=1\r\nY_1:=1\r\nX_2:=2\r\nY_2:=2\r\n",
       ", sekce [Prekazky], klíč 'Pocet': hodnota '2' je větší než počet překážek v souboru, "
       "sekce [1] chybí"},
      {"inverted corners",
       "[Info]\r\nrozmer [x]=100\r\nrozmer [y]=100\r\n[Prekazky]\r\nPocet=1\r\n"
       "[0]\r\nX_1:=1\r\nY_1:=9,5\r\nX_2:=2\r\nY_2:=2\r\n",
       ", sekce [0]: rohy překážky jsou obrácené, Y_1:=9,5 je větší než Y_2:=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path model = Path("m.txt");
    std::ofstream(model, std::ios::binary) << c.text;
    const Outcome outcome = Run({model.string(), "--start", "50,50", "--goal", "60,60", "--cycles",
                                 "2", "--out", Path("out").string()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err,
              c.message.empty()
                  ? "Ze souboru modelu nelze přečíst žádnou hodnotu: " + model.string() + ".\n"
                  : "Soubor modelu " + model.string() + c.message + ".\n");
    EXPECT_EQ(outcome.out, "");
    EXPECT_FALSE(fs::exists(Path("out")));
  }
}

// A wall from (8.5, 0) to (11.5, 8.5), grown by the robot size 1 past the bottom edge: one
// route over (7.5, 9.5) and (12.5, 9.5), whichever notation the file and the user have.
TEST_F(Batch, AModelReadsTheSameInEitherNotationUnderEitherLocale) {
  const double route = 2 * std::sqrt(6.5 * 6.5 + 4.5 * 4.5) + 5;
  for (const char* separator : {".", ","}) {
    const ScopedLocale user({separator, "", "d.M.yyyy"});
    for (const char* written : {".", ","}) {
      SCOPED_TRACE(std::string("user ") + separator + ", file " + written);
      std::string text =
          "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=10\r\n[Prekazky]\r\nPocet=1\r\n"
          "[0]\r\nX_1:=8#5\r\nY_1:=0\r\nX_2:=11#5\r\nY_2:=8#5\r\n";
      std::replace(text.begin(), text.end(), '#', *written);
      const fs::path model = Path("m.txt");
      std::ofstream(model, std::ios::binary) << text;
      const Outcome outcome = Run({model.string(), "--start", "1,5", "--goal", "19,5", "--cycles",
                                   "1", "--out", Path("out").string()});
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      const std::vector<std::string> rows = Lines(outcome.out);
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_NEAR(Number(Fields(rows[1])[kOptimum]), route, 1e-5);
    }
  }
}

TEST_F(Batch, RefusedPointsAndModelFilesWriteNothing) {
  const fs::path model = Model("m.txt", kTwoBlockModel);
  fs::create_directory(Path("a folder"));
  // A real model of 255 obstacles takes about 15 KiB.
  const fs::path huge = Model("huge.txt", kTwoBlockModel);
  // Growing a file this way appends zero bytes, so the model text stays at its start. 16 * 1048576
  // + 1 gives the 16777217 bytes the message names.
  fs::resize_file(huge, (16u << 20) + 1);
  const fs::path largest = Model("largest.txt", kTwoBlockModel);
  fs::resize_file(largest, 16u << 20);
  // The limit itself is allowed. This run writes to a folder of its own, so that "out" can still
  // be expected to be missing after each refusal below.
  ASSERT_EQ(Run({largest.string(), "--start", "1,1", "--goal", "19,19", "--cycles", "1", "--out",
                 Path("largest out").string()})
                .status,
            0)
      << "16 MiB exactly are read";
  // The area is 20 x 20, so x = 21 lies just outside it. The point 5,5 lies in the first obstacle
  // itself, not just in the margin the robot size adds around it.
  const RefusedCase cases[] = {
      {"model file above 16 MiB",
       {huge.string(), "--start", "1,1", "--goal", "19,19"},
       "Soubor modelu je větší než 16 MiB (16777217 bajtů)"},
      {"missing model file",
       {Path("none.txt").string(), "--start", "1,1", "--goal", "19,19"},
       "Soubor modelu neexistuje"},
      {"folder as model file",
       {Path("a folder").string(), "--start", "1,1", "--goal", "19,19"},
       "Soubor modelu není soubor"},
      {"no model file", {"--start", "1,1", "--goal", "19,19"}, "Chybí soubor modelu"},
      {"no goal", {model.string(), "--start", "1,1"}, "Chybí povinná volba --goal"},
      {"point of one number", {model.string(), "--start", "1", "--goal", "19,19"}, "tvaru X,Y"},
      {"start equal to goal",
       {model.string(), "--start", "19,19", "--goal", "19,19"},
       "Startovní a cílový bod se musí lišit"},
      {"start inside an obstacle",
       {model.string(), "--start", "5,5", "--goal", "19,19"},
       "nesmí být uvnitř"},
      {"goal outside the model",
       {model.string(), "--start", "1,1", "--goal", "21,19"},
       "mimo rozsah"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.options;
    // Added to each case, so that a missing stop criterion cannot be the reason for the refusal.
    args.insert(args.end(), {"--cycles", "5", "--out", Path("out").string()});
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(Path("out")));
  }
}

TEST_F(Batch, ASilentRefusalIsSummedUpWhereABoxSpeaksForItself) {
  const std::string summary =
      "Zadání odmítnuto: počet agentů musí být nenulový, alfa, beta, koeficient odpařování a "
      "velikost robota větší než 0.\n";
  const std::string strategyBox =
      "Zkontrolujte strategii ukládání feromonové stopy.\n"
      "Volba --strategy potřebuje strategie od 1 do 5, ne '9'.\n";
  const struct {
    const char* name;
    std::vector<std::string> options;  ///< after the model file, start, goal and --cycles 5
    std::string err;                   ///< all that err says
  } cases[] = {
      {"alpha 0", {"--alpha", "0"}, summary},
      {"alpha 0 before strategy 9", {"--alpha", "0", "--strategy", "9"}, summary},
      {"strategy 9", {"--strategy", "9"}, strategyBox},
      {"a warning for strategy 1, then strategy 9",
       {"--goal-hits", "0", "--strategy", "1,9"},
       "Zkontrolujte zadané parametry.\n"
       "Volba --goal-hits musí být alespoň 1 (celé číslo od 1 do 65535), ne '0'.\n" +
           strategyBox},
  };
  const fs::path model = Model("m.txt", kTwoBlockModel);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {
        model.string(), "--start",           "1,1", "--goal", "19,19", "--cycles", "5",
        "--out",        Path("out").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_FALSE(fs::exists(Path("out")));
  }
}

TEST_F(Batch, HelpNeedsNothingElse) {
  // Neither a model file nor a start and goal is given, and without --help each of these gaps is
  // refused.
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("Použití: antpath-batch SOUBOR_MODELU"), std::string::npos);
}

TEST_F(Batch, VersionIsTheLineOfThisBuild) {
  const Outcome outcome = Run({"--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, VersionLine("antpath-batch"));
  EXPECT_EQ(outcome.err, "");
}

/// The CSV without its time column, which is the one figure a seed does not fix.
std::vector<std::string> WithoutTimes(const std::string& csv) {
  std::vector<std::string> rows;
  for (const std::string& line : Lines(csv)) {
    std::vector<std::string> fields = Fields(line);
    // Fits rows without a colony column. With colonies the time sits one place further on, and
    // this would take out the wrong field.
    fields.erase(fields.begin() + kTime);
    std::string row;
    for (const std::string& field : fields) row += field + ",";
    rows.push_back(row);
  }
  return rows;
}

TEST_F(Batch, SameSeedGivesTheSameResultsForAnyNumberOfWorkers) {
  const fs::path model = Model("m.txt", kTwoBlockModel);
  // The folder of the records is named after the workers and the seed. The two studies with 4
  // workers and seed 7 share one, so records of an earlier study must not change the results.
  const auto study = [&](const char* jobs, const char* seed) {
    const Outcome outcome =
        Run({model.string(), "--start", "1,1", "--goal", "19,19", "--cycles", "30", "--runs", "12",
             "--strategy", "1,4", "--ants", "6", "--seed", seed, "--jobs", jobs, "--out",
             Path(std::string("out") + jobs + seed).string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // Without --csv the rows come on standard output. With it they go to the file, and standard
    // output holds the summary table.
    return WithoutTimes(outcome.out);
  };
  const std::vector<std::string> alone = study("1", "7");
  // A header and 2 strategies with 12 runs each.
  ASSERT_EQ(alone.size(), 25u);
  EXPECT_EQ(study("4", "7"), alone);
  // Run once more, since an order of rows that depends on which worker ends first may come out
  // right by chance.
  EXPECT_EQ(study("4", "7"), alone);
  EXPECT_NE(study("4", "8"), alone);
  EXPECT_EQ(Fields(alone[1])[kSeed], "7");
  // Row 12 is the last run of strategy 1, with seed 7 + 11 = 18. Row 13 begins strategy 4, where
  // the seeds start again at 7, so that both strategies meet the same seeds.
  EXPECT_EQ(Fields(alone[12])[kSeed], "18");
  EXPECT_EQ(Fields(alone[13])[kStrategy], "4");
  EXPECT_EQ(Fields(alone[13])[kSeed], "7");
}

TEST_F(Batch, WithoutSeedTheSeedColumnNamesTheClock) {
  const Outcome outcome = Run({Model("m.txt", kTwoBlockModel).string(), "--start", "1,1", "--goal",
                               "19,19", "--cycles", "5", "--runs", "2"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::string> lines = Lines(outcome.out);
  ASSERT_EQ(lines.size(), 3u);
  // Such a run cannot be repeated, so the column holds a word where a seeded study has a number.
  EXPECT_EQ(Fields(lines[1])[kSeed], "hodiny");
  EXPECT_EQ(Fields(lines[2])[kSeed], "hodiny");
}

TEST_F(Batch, BestLengthNeverBelowTheOptimumAndEqualOnASingleRoute) {
  struct Case {
    const char* name;
    const char* model;
    const char* start;
    const char* goal;
    std::optional<double> optimum;  ///< worked out by hand where the graph allows
  };
  const Case cases[] = {
      {"two obstacles", kTwoBlockModel, "1,1", "19,19", std::nullopt},
      {"one route over a wall", kWallModel, "1,5", "19,5", kOverTheWall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path csv = Path(std::string(c.name) + ".csv");
    const fs::path trace = Path(std::string(c.name) + " trace.csv");
    const Outcome outcome =
        Run({Model("m.txt", c.model).string(), "--start", c.start, "--goal", c.goal, "--cycles",
             "40", "--runs", "16", "--strategy", "1,2,3,4,5", "--seed", "1", "--csv", csv.string(),
             "--trace", trace.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> rows = Lines(FileText(csv));
    ASSERT_EQ(rows.size(), 81u);
    const double optimum = Number(Fields(rows[1])[kOptimum]);
    if (c.optimum) {
      EXPECT_NEAR(optimum, *c.optimum, 1e-5);  // edge lengths are floats
    }
    for (size_t i = 1; i < rows.size(); ++i) {
      const std::vector<std::string> fields = Fields(rows[i]);
      ASSERT_EQ(fields[kFound], "1") << rows[i];
      const double length = Number(fields[kLength]);
      EXPECT_GE(length, optimum - 1e-4) << rows[i];
      if (c.optimum) {
        EXPECT_NEAR(length, optimum, 1e-4) << rows[i];
        EXPECT_EQ(fields[kSteps], "3");
      }
    }
    const std::vector<std::string> traceRows = Lines(FileText(trace));
    ASSERT_EQ(traceRows.size(), 1u + 80 * 40);
    for (size_t i = 1; i < traceRows.size(); ++i) {
      const std::string length = Fields(traceRows[i]).at(4);
      if (!length.empty()) {
        EXPECT_GE(Number(length), optimum - 1e-4) << traceRows[i];
      }
    }
  }
}

TEST_F(Batch, UnreachableGoalIsReportedBeforeTheRunsAndLeavesTheOptimumEmpty) {
  // The runs are made in spite of the warning. No ant can arrive, so the time limit of 30 ms is
  // what ends them.
  const Outcome outcome =
      Run({Model("m.txt", kWalledGoalModel).string(), "--start", "1,1", "--goal", "15,15",
           "--time-ms", "30", "--runs", "2", "--out", Path("out").string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.err.find("Cíl není ze startu po grafu dosažitelný"), std::string::npos);
  EXPECT_NE(outcome.err.find("optimum neexistuje"), std::string::npos);
  const std::vector<std::string> rows = Lines(outcome.out);
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> fields = Fields(rows[i]);
    EXPECT_EQ(fields[kFound], "0");
    // A run without arrival still holds a number as its best length, the squared diagonal. It must
    // not get into the CSV, where it would look like a route.
    EXPECT_EQ(fields[kLength], "");
    EXPECT_EQ(fields[kOptimum], "");
    EXPECT_EQ(fields[kGap], "");
  }
}

TEST_F(Batch, TheRulesColonyByNameGivesTheRunsOfTheStudyWithoutColonies) {
  const fs::path model = Model("m.txt", kTwoBlockModel);
  // Name serves twice, for the folder of the records and for the trace file, which keeps the two
  // studies apart.
  const auto study = [&](std::vector<std::string> colonies, const char* name) {
    std::vector<std::string> args = CommandLine(
        model, "--start 1,1 --goal 19,19 --cycles 25 --runs 6 --strategy 3,5 --seed 11",
        {"--out", Path(name).string(), "--trace", Path(std::string(name) + ".csv").string()});
    args.insert(args.end(), colonies.begin(), colonies.end());
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return std::pair(Lines(outcome.out), Lines(FileText(Path(std::string(name) + ".csv"))));
  };
  const auto [plain, plainTrace] = study({}, "plain");
  const auto [named, namedTrace] = study({"--colony", "rule"}, "named");
  // The loops below index both lists with one counter, so unequal sizes have to stop the test
  // here.
  ASSERT_EQ(named.size(), plain.size());
  ASSERT_EQ(namedTrace.size(), plainTrace.size());
  const auto withoutColony = [](const std::string& line, size_t timeColumn) {
    std::vector<std::string> fields = Fields(line);
    // The header line is known by its first word, "beh", and has the column's title where the rows
    // have the colony's name.
    EXPECT_EQ(fields[2], line.rfind("beh", 0) == 0 ? "kolonie" : "rule");
    fields.erase(fields.begin() + 2);
    // The colony is already gone at this point, so the index of the time in a study without
    // colonies fits again. The value 0 means that there is no time column, as in the trace.
    if (timeColumn > 0) fields.erase(fields.begin() + timeColumn);
    return fields;
  };
  for (size_t i = 0; i < plain.size(); ++i) {
    std::vector<std::string> fields = Fields(plain[i]);
    fields.erase(fields.begin() + kTime);
    std::vector<std::string> ofColony = withoutColony(named[i], kTime);
    // With colonies the CSV has one more column at its end, the colony's keys. It is checked by
    // itself and then removed, and what remains must equal the plain row.
    EXPECT_EQ(ofColony.back(),
              i == 0 ? "klice_kolonie" : ColonyKeysField(ParseColony("rule").variant));
    ofColony.pop_back();
    EXPECT_EQ(ofColony, fields) << "line " << i;
  }
  for (size_t i = 0; i < plainTrace.size(); ++i)
    EXPECT_EQ(withoutColony(namedTrace[i], 0), Fields(plainTrace[i])) << "trace line " << i;
}

TEST_F(Batch, ColoniesRunEveryStrategyOnTheSameSeedsAndAreComparedWithTheFirst) {
  const Outcome outcome = Run(CommandLine(
      Model("m.txt", kTwoBlockModel),
      "--start 1,1 --goal 19,19 --cycles 20 --runs 5 --strategy 1,3 --seed 4 --colony rule "
      "--colony shortest --colony greedy:q0=1",
      {"--csv", Path("r.csv").string(), "--out", Path("out").string()}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<std::string> csv = Lines(FileText(Path("r.csv")));
  // A header and 3 colonies with 2 strategies of 5 runs each, 31 lines.
  ASSERT_EQ(csv.size(), 1 + 3 * 2 * 5u);
  const char* colonies[] = {"rule", "shortest", "greedy"};
  for (size_t line = 1; line < csv.size(); ++line) {
    const std::vector<std::string> fields = Fields(csv[line]);
    // Runs change fastest, then strategies, then colonies. Index 17 is run 17 % 5 + 1 = 3 with
    // seed 17 % 5 + 4 = 6, of colony 17 / 10 = 1, "shortest", and strategy 3, because 17 / 5 % 2
    // is 1.
    const size_t index = line - 1;
    EXPECT_EQ(fields[kRun], std::to_string(index % 5 + 1));
    EXPECT_EQ(fields[kSeed], std::to_string(index % 5 + 4));
    EXPECT_EQ(fields[2], colonies[index / 10]);
    EXPECT_EQ(fields[3], index / 5 % 2 == 0 ? "1" : "3");
  }
  const std::vector<std::string> table = Lines(outcome.out);
  // One line for each colony, then the optimum and the header, then 6 rows for 3 colonies with 2
  // strategies each.
  ASSERT_EQ(table.size(), 3 + 2 + 6u) << outcome.out;
  EXPECT_EQ(table[0].rfind("Kolonie rule: deposit=arrivals,rho=1,", 0), 0u);
  EXPECT_EQ(table[2].rfind("Kolonie greedy: deposit=arrivals,rho=1,bounds=none", 0), 0u);
  const std::vector<std::string> header = Cells(table[4]);
  // The place is looked up by the title. If it is missing, p equals the number of columns, and the
  // assertion below stops the test before the neighbours are read.
  const size_t p = std::find(header.begin(), header.end(), "p (MW)") - header.begin();
  ASSERT_LT(p, header.size());
  EXPECT_EQ(header[p - 3], "Do 1 %");
  EXPECT_EQ(header[p - 2], "Do 5 %");
  EXPECT_EQ(header[p - 1], "Na optimu (95 % IS)");
  EXPECT_EQ(header[p + 1], "p (F nalezeno)");
  EXPECT_EQ(header[p + 2], "p (F optimum)");
  for (size_t row = 5; row < table.size(); ++row) {
    const std::vector<std::string> cells = Cells(table[row]);
    // Two rows per colony starting at row 5, so rows 5 and 6 belong to "rule", against which the
    // others are compared.
    EXPECT_EQ(cells[0], colonies[(row - 5) / 2]);
    for (size_t column = p; column < p + 3; ++column)
      EXPECT_EQ(cells[column] == "-", row < 7)
          << "p-values for the later colonies only: " << table[row];
  }
}

// One map for one colony and strategy under the name given; with several, one per colony and
// strategy, the colony and the strategy in the name, and none under the name given.
TEST_F(Batch, PheromoneMapsOfTheMedianRunsDecodeToTheMapSize) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::vector<const char*> files;
  };
  const Case cases[] = {
      {"the system's own colony", {}, {"m.png"}},
      {"its strategies", {"--strategy", "1,3"}, {"m-1.png", "m-3.png"}},
      {"colonies",
       {"--colony", "shortest", "--colony", "rule"},
       {"m-shortest-1.png", "m-rule-1.png"}},
      {"one colony", {"--colony", "shortest"}, {"m.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's folder on purpose of this loop: each case has a folder to itself, and
    // the CSV goes outside it, so the listing below shows nothing but maps.
    const fs::path folder = Path(c.name);
    fs::create_directories(folder);
    std::vector<std::string> args = CommandLine(
        Model("m.txt", kTwoBlockModel), "--start 1,1 --goal 19,19 --cycles 10 --runs 3 --seed 2",
        {"--pheromone-map", (folder / "m.png").string(), "--csv", Path("r.csv").string()});
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome outcome = Run(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> written, expected(c.files.begin(), c.files.end());
    for (const auto& entry : fs::directory_iterator(folder))
      written.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so both lists are sorted before they are compared.
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    for (const char* file : c.files) {
      // The format is given, so a picture of another kind under a .png name would not load.
      const QImage picture(QString::fromStdString((folder / file).string()), "PNG");
      ASSERT_FALSE(picture.isNull()) << file;
      // 20 x 20: the area 760 pixels square, the legend below it.
      EXPECT_EQ(picture.size(), QSize(800, 920)) << file;
    }
  }
}

TEST_F(Batch, ExactVisibilityRefusesEndsInsideAGrownObstacle) {
  // Robot 2 grows the obstacles to x 2..10, y 2..14 and x 8..18, y 6..16.
  const RefusedCase cases[] = {
      {"start", {"--start", "3,3", "--goal", "19,19"}, "Start 3,3 leží uvnitř překážky [0]"},
      {"goal", {"--start", "1,1", "--goal", "17,15"}, "Cíl 17,15 leží uvnitř překážky [1]"},
  };
  // The points 3,3 and 17,15 lie outside the obstacles as the model draws them and inside the
  // boxes grown by 2. With a smaller robot they might be accepted.
  const fs::path model = Model("m.txt", kTwoBlockModel);
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // From inside a grown box the ants of the rectangle rule may never arrive: a short time cap.
    std::vector<std::string> args = {model.string(),       "--robot", "2",
                                     "--time-ms",          "30",      "--out",
                                     Path("out").string(), "--csv",   Path("r.csv").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome rectangle = Run(args);
    EXPECT_EQ(rectangle.status, 0) << "the rectangle rule takes it: " << rectangle.err;
    // Clears away what the accepted study wrote. Otherwise the checks at the end would find its
    // files and not those of the refused one.
    fs::remove_all(Path("out"));
    fs::remove(Path("r.csv"));
    // The same command with one option more, so the change from status 0 to 2 is due to the
    // visibility rule alone.
    args.insert(args.end(), {"--visibility", "exact"});
    const Outcome exact = Run(args);
    EXPECT_EQ(exact.status, 2);
    EXPECT_NE(exact.err.find(c.message), std::string::npos) << exact.err;
    EXPECT_NE(exact.err.find("--visibility exact"), std::string::npos) << exact.err;
    EXPECT_FALSE(fs::exists(Path("out")));
    EXPECT_FALSE(fs::exists(Path("r.csv")));
  }
}

TEST_F(Batch, ExactVisibilityJoinsWhatTheSegmentLeavesFree) {
  const fs::path model = Model("m.txt", kBesideModel);
  // Gives the optimum the CSV reports for one visibility rule. Should there be anything but a
  // header and one row, the NAN fails the comparison.
  const auto optimum = [&](std::vector<std::string> visibility) {
    std::vector<std::string> args = {model.string(),      "--start", "0,8",    "--goal", "5,20",
                                     "--cycles",          "5",       "--seed", "1",      "--out",
                                     Path("out").string()};
    args.insert(args.end(), visibility.begin(), visibility.end());
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> rows = Lines(outcome.out);
    return rows.size() == 2 ? Number(Fields(rows[1])[kOptimum]) : NAN;
  };
  // 5 across and 12 up: sqrt(25 + 144) = 13.
  EXPECT_NEAR(optimum({"--visibility", "exact"}), 13, 1e-5);
  // Without the option the rectangle rule applies, so this and the next line expect the same
  // length.
  EXPECT_NEAR(optimum({}), kBesideRoundTheCorner, 1e-5);
  EXPECT_NEAR(optimum({"--visibility", "rectangle"}), kBesideRoundTheCorner, 1e-5);
}

TEST_F(Batch, PlotFileDecodesToThePlotSize) {
  const fs::path plot = Path("plot.png");
  const Outcome outcome =
      Run({Model("m.txt", kTwoBlockModel).string(), "--start", "1,1", "--goal", "19,19", "--cycles",
           "20", "--runs", "4", "--strategy", "1,5", "--seed", "3", "--plot", plot.string(),
           "--csv", Path("r.csv").string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const QImage picture(QString::fromStdString(plot.string()), "PNG");
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), 800);
  EXPECT_EQ(picture.height(), 500);
  // The second to fourth byte of a PNG file spell its name.
  EXPECT_EQ(FileText(plot).substr(1, 3), "PNG");
}

TEST_F(Batch, ConcurrentRunsKeepEverySummaryLineAndRecord) {
  // Runs of 3 cycles with 2 ants are over quickly, so the 8 workers often come to write their
  // summary lines and records close together.
  constexpr int kRuns = 40;
  const Outcome outcome =
      Run({Model("m.txt", kTwoBlockModel).string(), "--start", "1,1", "--goal", "19,19", "--cycles",
           "3", "--ants", "2", "--runs", std::to_string(kRuns), "--jobs", "8", "--out",
           Path("out").string(), "--csv", Path("r.csv").string()});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const fs::path records = Path("out") / "Reseni";
  const std::vector<std::string> summary = Lines(FileText(records / "res.txt"));
  // A header written twice or a line lost between two workers would change this count.
  ASSERT_EQ(summary.size(), 1u + kRuns);
  EXPECT_EQ(summary[0], "Delka_cesty Pocet_kroku Cykly Cas");
  // Each run leaves a picture and a report of the same stem. Two runs that took one name would
  // overwrite each other and leave fewer than 40 stems.
  std::set<std::string> snapshots, reports;
  for (const auto& entry : fs::directory_iterator(records)) {
    if (entry.path().extension() == ".jpg") snapshots.insert(entry.path().stem().string());
    if (entry.path().extension() == ".txt" && entry.path().filename() != "res.txt")
      reports.insert(entry.path().stem().string());
  }
  EXPECT_EQ(snapshots.size(), static_cast<size_t>(kRuns));
  // Equal sets of stems mean that no picture lacks its report and no report its picture.
  EXPECT_EQ(reports, snapshots);
  EXPECT_NE(outcome.out.find("Strategie"), std::string::npos);
}

TEST_F(Batch, ARecordThatCannotBeWrittenEndsTheStudyWithStatusOne) {
  fs::create_directories(Path("out"));
  // A plain file under this name keeps the folder of the records from being made. The command line
  // itself is in order, so the study starts and fails later.
  std::ofstream(Path("out") / "Reseni") << "a file where the folder belongs";
  const Outcome outcome = Run({Model("m.txt", kTwoBlockModel).string(), "--start", "1,1", "--goal",
                               "19,19", "--cycles", "3", "--runs", "5", "--jobs", "2", "--out",
                               Path("out").string(), "--csv", Path("r.csv").string()});
  // 1 and not 2: the study was accepted and then failed.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("Soubor nelze vytvořit"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("Reseni"), std::string::npos) << outcome.err;
  // The rows of a failed study must not appear under the final name, where they could be taken for
  // complete results.
  EXPECT_FALSE(fs::exists(Path("r.csv")));
}

/// A character device of the test's own, numbered as one of the system's; mknod needs root.
bool MakeDevice(const fs::path& path, unsigned major, unsigned minor) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

bool IsDevice(const fs::path& path, unsigned major, unsigned minor) {
  struct stat status {};
  // Checks the kind and the number of the node. A rename of a finished file onto the path would
  // leave a regular file here.
  return stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode) &&
         status.st_rdev == makedev(major, minor);
}

// An output that is a device is written into as it stands: no part file, no lock, no rename.
TEST_F(Batch, OutputsOntoDevicesAreWrittenInPlace) {
  const fs::path null = Path("null"), full = Path("full");
  // On Linux 1, 3 is the device that swallows what is written, and 1, 7 the one that refuses each
  // write for lack of space.
  if (!MakeDevice(null, 1, 3) || !MakeDevice(full, 1, 7))
    GTEST_SKIP() << "cannot make device nodes here (needs root): " << std::strerror(errno);
  const fs::path model = Model("m.txt", kTwoBlockModel);
  const std::string study = "--start 1,1 --goal 19,19 --cycles 5 --runs 3 --seed 1";
  // Four outputs share the null device here, whereas two options that name one regular file are
  // refused.
  const Outcome discarded =
      Run(CommandLine(model, study,
                      {"--csv", null.string(), "--trace", null.string(), "--plot", null.string(),
                       "--pheromone-map", null.string(), "--out", Path("out").string()}));
  EXPECT_EQ(discarded.status, 0) << discarded.err;
  EXPECT_NE(discarded.out.find("Strategie"), std::string::npos) << "the table goes on";
  EXPECT_TRUE(IsDevice(null, 1, 3));
  const Outcome refused = Run(CommandLine(
      model, study,
      {"--csv", full.string(), "--plot", null.string(), "--out", Path("out2").string()}));
  EXPECT_EQ(refused.status, 2) << "a device that takes no bytes refuses the header, before any run";
  EXPECT_NE(refused.err.find("Výstup volby --csv nelze zapsat: Do souboru nelze zapsat: " +
                             full.string()),
            std::string::npos)
      << refused.err;
  EXPECT_TRUE(IsDevice(full, 1, 7));
  // No "out2" in the list: the header was tried before the folder of the records was made.
  EXPECT_EQ(Names(Path("")), (std::set<std::string>{"full", "m.txt", "null", "out", "program"}));
}

// A FIFO gets the rows as a file would, while the study writes them.
TEST_F(Batch, AFifoGetsTheRowsAFileWouldHold) {
  const fs::path fifo = Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0) << std::strerror(errno);
  const fs::path model = Model("m.txt", kTwoBlockModel);
  const std::string study = "--start 1,1 --goal 19,19 --cycles 5 --runs 4 --seed 7 --jobs 2";
  std::string streamed;
  // Opening a FIFO waits for the other end, so the reader needs a thread of its own and has to be
  // started before the study, which runs on this thread.
  std::thread reader([&] { streamed = FileText(fifo); });
  const Outcome outcome = Run(CommandLine(model, study, {"--csv", fifo.string()}));
  // Lets the reader go should the study never have opened the FIFO.
  const int unblock = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  // If nobody reads any more, the open above fails at once instead of waiting, and there is
  // nothing to close.
  if (unblock >= 0) close(unblock);
  // Has to come before the assertions: one that fails returns from the test, and destroying a
  // thread not yet joined ends the whole program. It also makes streamed complete before it is
  // read.
  reader.join();
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  ASSERT_EQ(Run(CommandLine(model, study, {"--csv", Path("r.csv").string()})).status, 0);
  EXPECT_EQ(WithoutTimes(streamed), WithoutTimes(FileText(Path("r.csv"))));
  struct stat status {};
  // Still a FIFO, so the rows were written into it and no finished file was renamed over it.
  EXPECT_TRUE(stat(fifo.c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
}

TEST_F(Batch, OutputsMayLieInTheOutFolderTheStudyMakes) {
  // Not made beforehand. Outputs in any other missing folder are refused, but this one the study
  // makes itself.
  const fs::path out = Path("new");
  const Outcome outcome = Run(CommandLine(Model("m.txt", kTwoBlockModel),
                                          "--start 1,1 --goal 19,19 --cycles 5 --runs 2 --seed 1",
                                          {"--out", out.string(), "--csv", (out / "a.csv").string(),
                                           "--plot", (out / "p.png").string()}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(Lines(FileText(out / "a.csv")).size(), 3u);
  EXPECT_FALSE(QImage(QString::fromStdString((out / "p.png").string()), "PNG").isNull());
  // The part and lock files of both outputs are gone once the study has ended.
  EXPECT_EQ(Names(out), (std::set<std::string>{"Reseni", "a.csv", "p.png"}));
}

// The helper files of the outputs are made new under names of their own: whatever the model and
// the outputs are called, no helper replaces one of them.
TEST_F(Batch, HelperFilesNeverTakeTheNameOfAFile) {
  struct Case {
    const char* name;
    std::string model;                 ///< the model file's name
    std::vector<std::string> outputs;  ///< options and names in the case's folder
  };
  const std::string firstPart = ".antpath-" + std::to_string(getpid()) + ".part";
  const Case cases[] = {
      {"the model as the csv's part file of old", "s2.part", {"--csv", "s2"}},
      {"the model as the part file this process makes first", "s2" + firstPart, {"--csv", "s2"}},
      {"the model as the plot's temporary file of old", "p.png.tmp", {"--plot", "p.png"}},
      {"the csv as the plot's temporary file of old",
       "m.txt",
       {"--csv", "x.png.tmp", "--plot", "x.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = Path(c.name);
    fs::create_directory(folder);
    const fs::path model = folder / c.model;
    std::ofstream(model, std::ios::binary) << kTwoBlockModel;
    std::vector<std::string> outputs = {"--out", (folder / "out").string()};
    for (size_t i = 0; i < c.outputs.size(); i += 2)
      outputs.insert(outputs.end(), {c.outputs[i], (folder / c.outputs[i + 1]).string()});
    const Outcome outcome =
        Run(CommandLine(model, "--start 1,1 --goal 19,19 --cycles 5 --runs 2 --seed 1", outputs));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("Varování"), std::string::npos) << "the model was read whole";
    EXPECT_EQ(FileText(model), kTwoBlockModel);
    for (size_t i = 0; i < c.outputs.size(); i += 2) {
      const fs::path file = folder / c.outputs[i + 1];
      if (c.outputs[i] == "--csv") {
        EXPECT_EQ(Lines(FileText(file)).size(), 3u) << file;
      } else {
        EXPECT_FALSE(QImage(QString::fromStdString(file.string()), "PNG").isNull()) << file;
      }
    }
  }
}

TEST_F(Batch, AnOutputHeldByAnotherStudyIsRefusedBeforeAnyRun) {
  const fs::path csv = Path("r.csv");
  // Held until the test ends. It is taken in the same process as the study, and the study has to
  // respect it all the same.
  const std::optional<OutputLock> held = OutputLock::Take(csv);
  ASSERT_TRUE(held.has_value());
  const Outcome outcome = Run(CommandLine(Model("m.txt", kTwoBlockModel),
                                          "--start 1,1 --goal 19,19 --cycles 5 --runs 2 --seed 1",
                                          {"--csv", csv.string(), "--out", Path("out").string()}));
  EXPECT_EQ(outcome.status, 2);
  EXPECT_NE(outcome.err.find("Výstup volby --csv právě zapisuje jiná studie: " + csv.string()),
            std::string::npos)
      << outcome.err;
  // The lock file of the holder is still in place, and the refused study has added neither a file
  // nor the folder of the records.
  EXPECT_EQ(Names(Path("")),
            (std::set<std::string>{"m.txt", "program", held->LockFile().filename().string()}));
}

// Every output a study puts in place is flushed to the disk before it takes its name.
TEST_F(Batch, EveryOutputIsSyncedBeforeItTakesItsName) {
  std::set<fs::path> synced;
  std::vector<std::string> unsynced;
  int renames = 0;
  // The callbacks refer to the three variables above, which are declared first and so outlive this
  // watch.
  const ScopedFileEvents watch({.synced = [&](const fs::path& file) { synced.insert(file); },
                                .renamed =
                                    [&](const fs::path& from, const fs::path& to) {
                                      ++renames;
                                      // Judged at the moment of the rename: a flush that comes
                                      // after it would not count.
                                      if (!synced.contains(from)) unsynced.push_back(to.string());
                                    }});
  const Outcome outcome = Run(CommandLine(
      Model("m.txt", kTwoBlockModel), "--start 1,1 --goal 19,19 --cycles 5 --runs 2 --seed 1",
      {"--csv", Path("r.csv").string(), "--trace", Path("t.csv").string(), "--plot",
       Path("p.png").string(), "--pheromone-map", Path("m.png").string(), "--animation",
       Path("a.gif").string()}));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The CSV, the trace, the plot, the map and the animation, each renamed once. Without this count
  // the check below would also pass if no rename had been seen.
  EXPECT_EQ(renames, 5);
  EXPECT_EQ(unsynced, std::vector<std::string>{});
}

}  // namespace

}  // namespace antpath

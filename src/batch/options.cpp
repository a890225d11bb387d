/*
 * Turns the command line into a BatchOptions in one pass over the arguments. Each option is looked
 * up in a table whose setter checks the text and stores it, while plain switches just set a flag.
 * Rules that span several options are checked after the loop, when all values are known, and only
 * then is a study cut down to its part. Values meant for the window stay text, so that the
 * window's own reading decides what they mean; the tool's own numbers are converted here. Any
 * failure ends in Refuse with a Czech message.
 */
#include "batch/options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <string_view>

#include "batch/option_suggestion.h"
#include "files/change_schedule.h"
#include "platform/text.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

// The window reads whole numbers modulo 65536, so 65537 would silently become 1; larger values are
// therefore stopped here.
constexpr int64_t kMaxWindowWhole = 65535;
constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();
/// The name of the standard output as a row output's file, as other tools take it.
constexpr std::string_view kStandardOutputName = "-";

/// An option's name and the text given for it.
struct Given {
  // Both members are references, so a Given must not outlive its strings. The setters use it only
  // during their call, while the name and value in ParseOptions are still alive.
  const std::string& name;
  const std::string& text;
};

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// Accepts plain ASCII digits only: no sign, no blanks and no empty text. Callers pair it with
// std::from_chars, which would otherwise stop at the x of "12x" and still report success.
bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// Whether a signed whole number lies in 0..65535; a number too long for 64 bits does not.
bool InWindowRange(std::string_view sign, std::string_view digits) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc()) return false;
  // Zero passes with either sign, so "-0" is accepted. "-5" and "65536" are refused, while
  // "+65535" is the largest value that passes.
  return value == 0 || (sign != "-" && value <= kMaxWindowWhole);
}

/// A text for a whole-number field of the window. Text that is no whole number passes: the
/// window's reading routine refuses it with its own message.
std::string WindowWhole(const Given& given) {
  const std::string& text = given.text;
  // Trimming serves the check alone. The text is returned as it was given, with its blanks and
  // sign.
  std::string_view number = TrimBlanksAndControls(text);
  std::string_view sign;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    sign = number.substr(0, 1);
    number.remove_prefix(1);
  }
  // "70000" is refused here, but "abc" and "1.5" are not digits and go through to the window's
  // reader.
  if (IsDigits(number) && !InWindowRange(sign, number))
    Refuse("Hodnota volby " + given.name + " musí být celé číslo od 0 do 65535, ne " +
           Quoted(text));
  return text;
}

// Reads a number that the tool uses itself, so it is stricter than WindowWhole: "+5" and " 5" are
// refused too. The limits appear in the message, which makes them part of what the user sees.
template <typename Number>
Number BatchNumber(const Given& given, Number min, Number max) {
  const std::string& text = given.text;
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The digit check guarantees that the whole text was consumed. A number too big for the type,
  // such as 70000 for uint16_t, sets `error` and leaves `value` at 0, so the range test alone
  // would not be enough.
  if (!IsDigits(text) || error != std::errc() || value < min || value > max)
    Refuse("Hodnota volby " + given.name + " musí být celé číslo od " + std::to_string(min) +
           " do " + std::to_string(max) + ", ne " + Quoted(text));
  return value;
}

// Gives one item more than there are commas and keeps empty ones: "1,,2" yields three items and
// "1," yields two. Callers rely on this to notice a missing item.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> items;
  size_t from = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', from)) {
    items.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
  items.push_back(text.substr(from));
  return items;
}

void SetPoint(const Given& given, std::string& x, std::string& y) {
  const std::vector<std::string> items = SplitAtCommas(given.text);
  // Both coordinates must be present, because the window reads a blank field as 0 and "3," would
  // quietly become the point 3,0.
  if (items.size() != 2 || TrimBlanksAndControls(items[0]).empty() ||
      TrimBlanksAndControls(items[1]).empty())
    Refuse("Volba " + given.name + " potřebuje dvě celá čísla ve tvaru X,Y, ne " +
           Quoted(given.text));
  // Each half goes through the same range check as a single whole number, under the name of the
  // point's option.
  x = WindowWhole({given.name, items[0]});
  y = WindowWhole({given.name, items[1]});
}

std::vector<std::string> StrategyList(const Given& given) {
  std::vector<std::string> items = SplitAtCommas(given.text);
  // Holds the trimmed texts, so that "1, 1" counts as a repetition although the second item has a
  // leading blank.
  std::set<std::string> seen;
  for (std::string& item : items) {
    if (TrimBlanksAndControls(item).empty())
      Refuse("Seznam volby " + given.name + " má prázdnou položku: " + Quoted(given.text));
    // Only checks the item; the text stored in the list still has its blanks.
    item = WindowWhole({given.name, item});
    if (!seen.insert(std::string(TrimBlanksAndControls(item))).second)
      Refuse("Strategie " + item + " je v seznamu volby " + given.name + " vícekrát");
  }
  return items;
}

Visibility VisibilityRule(const Given& given) {
  if (given.text == "rectangle") return Visibility::kRectangle;
  if (given.text == "exact") return Visibility::kExact;
  // Refuse raises an error and does not come back, so no value has to be returned after it.
  Refuse("Hodnota volby " + given.name + " musí být rectangle nebo exact, ne " +
         Quoted(given.text));
}

/// Whether every run records itself in Reseni/: all, or none.
bool RecordsChoice(const Given& given) {
  if (given.text == "all") return true;
  if (given.text == "none") return false;
  Refuse("Hodnota volby " + given.name + " musí být all nebo none, ne " + Quoted(given.text));
}

/// K/N: part K (from 0) of N; the whole study it is a part of follows from --runs and --seed.
PartOfStudy PartOf(const Given& given) {
  const size_t slash = given.text.find('/');
  const std::string index = given.text.substr(0, slash);
  // Without a slash the count is left empty. The digit check in `read` then fails, and "3" is
  // refused like any other malformed part.
  const std::string count = slash == std::string::npos ? "" : given.text.substr(slash + 1);
  PartOfStudy part;
  const auto read = [](const std::string& text, uint32_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return IsDigits(text) && error == std::errc() && end == text.data() + text.size();
  };
  // Requiring index < count also rules out a count of 0. With three parts, "0/3" to "2/3" are
  // valid and "3/3" is not.
  if (!read(index, part.index) || !read(count, part.count) || part.index >= part.count)
    Refuse("Volba " + given.name + " potřebuje K/N, část K od 0 do N-1 z N částí, ne " +
           Quoted(given.text));
  return part;
}

/// The runs and seeds of the part of the whole study of --runs and --seed.
void TakePart(BatchOptions& options) {
  PartOfStudy& part = *options.part;
  // Without a fixed seed, parts run separately would have no common numbering of their runs.
  if (!options.seed)
    Refuse("Volba --part potřebuje --seed: části studie se spojí podle semínek svých běhů");
  // With at most as many parts as runs, no part has to be empty: 4 runs can be split into 4 parts
  // but not into 5.
  if (part.count > options.runs)
    Refuse("Studii o " + std::to_string(options.runs) + " bězích nelze rozdělit na " +
           std::to_string(part.count) +
           " částí: každá část potřebuje aspoň jeden běh (--runs je počet běhů celé studie)");
  // The order matters. The part must first hold the seed and run count of the whole study, because
  // Runs() and FirstSeedOfPart() are called on it next, and their results then overwrite the same
  // two options.
  part.firstSeed = *options.seed;
  part.runs = options.runs;
  options.runs = part.Runs();
  options.seed = part.FirstSeedOfPart();
}

void SetTrace(BatchOptions& options, const Given& given) {
  // The flag is kept beside the path because RequireComplete must know that the trace shares the
  // standard output with the CSV.
  options.traceToStandardOutput = given.text == kStandardOutputName;
  options.trace = options.traceToStandardOutput ? "/dev/stdout" : given.text;
}

void SetChanges(BatchOptions& options, const Given& given) {
  options.changesFile = given.text;
  // The schedule is read while the options are still being parsed. The file name is stored as
  // well, and its presence is what later checks take as the sign of a study with changes.
  options.changes = ReadChangeSchedule(given.text);
}

void AddColony(BatchOptions& options, const Given& given) {
  StudyColony colony = ParseColony(given.text);
  // Names are compared after parsing, since the text may also carry keys: two colonies with
  // different keys but one name are still a clash. The list keeps the order of the command line.
  for (const StudyColony& earlier : options.colonies)
    if (earlier.name == colony.name)
      Refuse("Kolonie " + colony.name + " je volbou " + given.name + " zadána vícekrát");
  options.colonies.push_back(std::move(colony));
}

using Setter = void (*)(BatchOptions&, const Given&);

// Ties an option's name to the function that checks and stores its value. The setter is a plain
// function pointer, so the lambdas in the table must not capture anything.
struct Option {
  const char* name;
  Setter set;
  // When false, ParseOptions refuses a second use of the option. A setter that is marked
  // repeatable has to add to what is stored instead of replacing it.
  bool repeatable = false;
};

// An entry here is enough for an option to be recognised and offered as a suggestion. The order of
// entries matters when two names are equally near to a mistyped one, as the earlier one is
// suggested. The usage text is written separately and needs its own line.
const Option kOptions[] = {
    {"--start", [](BatchOptions& o, const Given& g) { SetPoint(g, o.startX, o.startY); }},
    {"--goal", [](BatchOptions& o, const Given& g) { SetPoint(g, o.goalX, o.goalY); }},
    {"--robot", [](BatchOptions& o, const Given& g) { o.robot = g.text; }},
    {"--ants", [](BatchOptions& o, const Given& g) { o.ants = WindowWhole(g); }},
    {"--alpha", [](BatchOptions& o, const Given& g) { o.alpha = g.text; }},
    {"--beta", [](BatchOptions& o, const Given& g) { o.beta = g.text; }},
    {"--strategy", [](BatchOptions& o, const Given& g) { o.strategies = StrategyList(g); }},
    {"--evaporation", [](BatchOptions& o, const Given& g) { o.evaporation = g.text; }},
    {"--visibility", [](BatchOptions& o, const Given& g) { o.visibility = VisibilityRule(g); }},
    {"--cycles", [](BatchOptions& o, const Given& g) { o.cycles = WindowWhole(g); }},
    {"--goal-hits", [](BatchOptions& o, const Given& g) { o.goalHits = WindowWhole(g); }},
    {"--time-ms", [](BatchOptions& o, const Given& g) { o.timeMs = WindowWhole(g); }},
    {"--runs",
     [](BatchOptions& o, const Given& g) { o.runs = BatchNumber<uint32_t>(g, 1, kMaxRuns); }},
    {"--seed",
     [](BatchOptions& o, const Given& g) { o.seed = BatchNumber<uint64_t>(g, 0, kMaxSeed); }},
    {"--part", [](BatchOptions& o, const Given& g) { o.part = PartOf(g); }},
    {"--jobs",
     [](BatchOptions& o, const Given& g) { o.jobs = BatchNumber<unsigned>(g, 1, kMaxJobs); }},
    {"--out", [](BatchOptions& o, const Given& g) { o.out = g.text; }},
    {"--records", [](BatchOptions& o, const Given& g) { o.records = RecordsChoice(g); }},
    // Without --csv the CSV goes to the standard output: "-" asks for just that.
    {"--csv",
     [](BatchOptions& o, const Given& g) {
       // Leaving `csv` unset makes "-" the same as no --csv at all, also for the check that
       // `--trace -` needs a CSV file.
       if (g.text != kStandardOutputName) o.csv = g.text;
     }},
    {"--trace", SetTrace},
    {"--plot", [](BatchOptions& o, const Given& g) { o.plot = g.text; }},
    {"--colony", AddColony, true},
    {"--changes", SetChanges},
    {"--pheromone-map", [](BatchOptions& o, const Given& g) { o.pheromoneMap = g.text; }},
    {"--animation", [](BatchOptions& o, const Given& g) { o.animation = g.text; }},
    {"--animation-every",
     [](BatchOptions& o, const Given& g) {
       // The upper limit is that of the 16-bit field, so the value cannot be cut when stored.
       o.animationEvery = BatchNumber<uint16_t>(g, 1, std::numeric_limits<uint16_t>::max());
     }},
};

/// Options without a value.
struct Switch {
  const char* name;
  // Points to the flag inside BatchOptions that the switch turns on, so one line of ParseOptions
  // serves all switches.
  bool BatchOptions::*on;
};

const Switch kSwitches[] = {{"--verbose", &BatchOptions::verbose},
                            {"--quiet", &BatchOptions::quiet},
                            {"--progress", &BatchOptions::progress}};

// Needs the exact name without `=` and its value. Null means that the option is unknown, and the
// caller turns that into a refusal.
const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

// Gets the whole argument, so "--quiet=1" is not taken for a switch. It falls through to the
// option table and is refused there as unknown.
const Switch* FindSwitch(std::string_view name) {
  for (const Switch& option : kSwitches)
    if (name == option.name) return &option;
  return nullptr;
}

/// Every option's name, for the suggestion when one is unknown.
std::vector<std::string_view> KnownNames() {
  // The views point into the string literals of the two tables, so they stay valid after this
  // function returns.
  std::vector<std::string_view> names;
  for (const Option& option : kOptions) names.push_back(option.name);
  for (const Switch& option : kSwitches) names.push_back(option.name);
  // These two are handled before the tables are consulted and are not in them. They are added so
  // that "--hlep" can still be answered with "--help".
  names.insert(names.end(), {"--help", "--version"});
  return names;
}

bool IsHelp(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

/// A value that begins like an option is the next option: the value before it is missing.
bool LooksLikeOption(const std::string& arg) {
  // Two dashes are needed, so "-" and a negative number such as "-5" can still be given as
  // separate values.
  return arg.rfind("--", 0) == 0;
}

// Checks what no single setter can see. It must run before TakePart, while `runs` and `seed` still
// describe the whole study, so that the seed check covers the seeds of all its parts.
void RequireComplete(const BatchOptions& options, const std::set<std::string>& given) {
  if (options.modelFile.empty()) Refuse("Chybí soubor modelu");
  // Looks at which options were given, not at the stored coordinates.
  for (const char* required : {"--start", "--goal"})
    if (!given.count(required)) Refuse(std::string("Chybí povinná volba ") + required + " X,Y");
  // Written as a subtraction because seed + runs - 1 could itself overflow. With the largest seed,
  // one run passes (0 > 0 is false) and two runs are refused (1 > 0).
  if (options.seed && options.runs - 1 > std::numeric_limits<uint64_t>::max() - *options.seed)
    Refuse("Semínka běhů od --seed přesahují 18446744073709551615: zvolte menší --seed");
  // Since "-" leaves `csv` unset, `--trace - --csv -` is refused here too.
  if (options.traceToStandardOutput && !options.csv)
    Refuse(
        "Volba --trace - potřebuje --csv SOUBOR: bez něj jde na standardní výstup už CSV a "
        "obojí by se promíchalo");
  if (options.quiet && options.progress)
    Refuse("Volby --quiet a --progress se vylučují: --quiet řádek průběhu skryje");
  if (options.changesFile) {
    // Recording is on by default, so the value alone does not show a conflict. Only an explicit
    // `--records all` is refused; without it ParseOptions switches recording off.
    if (given.count("--records") && options.records)
      Refuse(
          "Běhy se změnami (--changes) se nezaznamenávají: vynechte --records all, snímek "
          "by ukázal jen scénu po poslední změně");
    // Both outputs replay the median run, and that replay does not apply the changes.
    if (options.pheromoneMap || options.animation)
      Refuse(
          "Volba --changes se nedá spojit s --pheromone-map ani --animation: mediánový běh "
          "se přehrává bez změn");
  }
  if (options.animation && !options.seed)
    Refuse(
        "Volba --animation potřebuje --seed: mediánový běh se pro animaci přehraje ze svého "
        "semínka");
}

}  // namespace

BatchOptions ParseOptions(const std::vector<std::string>& args, unsigned defaultJobs) {
  BatchOptions options;
  // A default of 0 becomes 1, and one above kMaxJobs is cut to it. A number given with --jobs is
  // refused instead when out of range.
  options.jobs = std::clamp(defaultJobs, 1u, kMaxJobs);
  // Help is looked for among all arguments before anything is parsed, so it is shown even when
  // another argument is wrong. It also wins over --version.
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    options.help = true;
    return options;
  }
  if (std::find(args.begin(), args.end(), "--version") != args.end()) {
    options.version = true;
    return options;
  }
  // The names of value options seen so far, used to find repetitions and, in RequireComplete,
  // missing options. Switches are not entered, so repeating one changes nothing.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An argument without a leading dash is the model file, and so is a lone "-". A value given as
    // a separate argument does not get here, because its option has already stepped over it.
    if (arg.rfind("-", 0) != 0 || arg == "-") {
      if (!options.modelFile.empty()) Refuse("Soubor modelu je zadán vícekrát: " + arg);
      options.modelFile = arg;
      continue;
    }
    if (const Switch* on = FindSwitch(arg)) {
      options.*(on->on) = true;
      continue;
    }
    const size_t equals = arg.find('=');
    // Cut at the first `=` only, so a value may contain more of them: "--colony=a:q0=0.5" gives
    // the name "--colony" and the value "a:q0=0.5".
    const std::string name = arg.substr(0, equals);
    const Option* option = FindOption(name);
    if (!option) Refuse(UnknownOptionMessage(arg, KnownNames(), "--help"));
    // The insertion stands first in the condition so that a repeatable option is recorded as well.
    if (!given.insert(name).second && !option->repeatable)
      Refuse("Volba " + name + " je zadána vícekrát");
    std::string value;
    // A text after `=` is taken as it is, even when it is empty or begins with "--". The separate
    // form moves `i`, so that the loop does not read the value again as an argument.
    if (equals != std::string::npos)
      value = arg.substr(equals + 1);
    else if (i + 1 < args.size() && !LooksLikeOption(args[i + 1]))
      value = args[++i];
    else
      Refuse("Volba " + name + " potřebuje hodnotu");
    option->set(options, {name, value});
  }
  // Completeness is checked on the whole study first; TakePart then replaces its run count and
  // seed with those of the part.
  RequireComplete(options, given);
  if (options.part) TakePart(options);
  // A run with changes would record a snapshot of its last scene only.
  if (options.changesFile) options.records = false;
  return options;
}

// One fixed text, independent of the option tables: the defaults and limits written in it have to
// be kept in step with the code by hand.
std::string UsageText() {
  return "Použití: antpath-batch SOUBOR_MODELU --start X,Y --goal X,Y [volby]\n"
         "\n"
         "Opakované hledání cesty mravenčí kolonií bez okna, se statistikou výsledků.\n"
         "Hodnota volby je další argument, nebo stojí za rovnítkem: --cycles=200.\n"
         "Čísla se zadávají jako v okně. Celá čísla berou --start, --goal, --ants,\n"
         "--strategy, --cycles, --goal-hits, --time-ms, --runs, --seed, --jobs, --part\n"
         "a --animation-every; reálná čísla (--robot, --alpha, --beta, --evaporation) se\n"
         "píší v zápisu vašeho národního prostředí, pod LC_ALL=C.UTF-8 s tečkou.\n"
         "Reálná čísla souboru modelu se čtou s desetinnou tečkou i čárkou; hodnotu,\n"
         "kterou nelze přečíst, odmítne studie se jménem souboru, sekce a klíče.\n"
         "\n"
         "Hledání (výchozí hodnoty jako v okně):\n"
         "  --robot R          velikost robota (1)\n"
         "  --ants N           počet agentů (15)\n"
         "  --alpha A          alfa (3)\n"
         "  --beta B           beta (2)\n"
         "  --strategy S[,S]   strategie ukládání feromonu 1 až 5; seznam běží po řadě (1)\n"
         "  --evaporation E    koeficient odpařování feromonu (1)\n"
         "  --visibility V     viditelnost v grafu: rectangle (jako v okně), nebo exact:\n"
         "                     hranu blokuje jen průchod vnitřkem zvětšené překážky a\n"
         "                     start ani cíl v ní ležet nesmí (rectangle)\n"
         "Ukončení běhu (alespoň jedno, každé od 1 do 65535):\n"
         "  --cycles N         počet cyklů\n"
         "  --goal-hits N      počet dosažení cíle\n"
         "  --time-ms N        časový limit v milisekundách\n"
         "Kolonie (bez volby --colony jediná kolonie podle pravidla):\n"
         "  --colony JMENO[:KLIC=HODNOTA,...]\n"
         "                     kolonie ke srovnání, lze opakovat; samotné JMENO je\n"
         "                     předvolba (rule, shortest), klíče za dvojtečkou mění\n"
         "                     předvolbu JMENO, jinak kolonii podle pravidla. Klíče:\n"
         "                     preset, deposit, rho, bounds, min-ratio, heuristic, walk,\n"
         "                     deadend, q0, local, restart, restart-share; čárka odděluje\n"
         "                     klíče, reálná čísla mají desetinnou tečku (q0=0.5);\n"
         "                     change=keep|restart|eta|tau je reakce na změnu světa\n"
         "  --changes FILE     změny scény a nastavení v každém běhu podle souboru změn\n"
         "                     (antpath-changes 1); CSV má sloupce každé změny, tabulka\n"
         "                     zotavení po nich; běhy se pak nezaznamenávají\n"
         "Studie:\n"
         "  --runs R           počet běhů každé strategie (1)\n"
         "  --seed S           běh r používá semínko S + r - 1: výsledky jsou\n"
         "                     opakovatelné\n"
         "  --jobs J           počet současných běhů (počet jader)\n"
         "  --part K/N         jen část K (od 0) z N částí studie (potřebuje --seed):\n"
         "                     --runs a --seed platí pro celou studii, část běží svůj díl\n"
         "                     jejích semínek a každý řádek CSV nese sloupce části\n"
         "Výstupy (FILE '-' je u --csv a --trace standardní výstup):\n"
         "  --out DIR          složka, v níž vznikne Reseni se záznamy běhů (složka\n"
         "                     programu)\n"
         "  --records R        all: každý běh se zaznamená v Reseni (snímek, zpráva a\n"
         "                     řádek res.txt), none: bez záznamů i bez složky Reseni;\n"
         "                     studie, jejíž záznamy se nevejdou na disk, je odmítnuta\n"
         "                     předem (all)\n"
         "  --csv FILE         řádek za každý běh (standardní výstup)\n"
         "  --trace FILE       nejlepší délka po každém cyklu každého běhu; --trace -\n"
         "                     potřebuje --csv FILE\n"
         "  --plot FILE.png    medián nejlepší délky po cyklech pro každou strategii\n"
         "  --pheromone-map FILE.png\n"
         "                     feromon na konci mediánového běhu každé kolonie a\n"
         "                     strategie; je-li jich víc, každá má svůj soubor\n"
         "                     FILE-KOLONIE-S.png (bez --colony FILE-S.png)\n"
         "  --animation FILE.gif\n"
         "                     animace mediánového běhu první kolonie a strategie,\n"
         "                     přehraného ze svého semínka (potřebuje --seed): feromon,\n"
         "                     mravenci, nejlepší a nejkratší cesta po cyklech\n"
         "  --animation-every N\n"
         "                     snímek animace po každých N cyklech a po posledním (1)\n"
         "Obrázek musí mít příponu svého formátu (.png, .gif), není-li to proud.\n"
         "Zprávy:\n"
         "  --quiet            bez řádku průběhu; chyby, varování i tabulka zůstávají\n"
         "  --progress         řádek průběhu i mimo terminál, nový řádek po každém\n"
         "                     procentu (do záznamu)\n"
         "  --verbose          i varování knihovny Qt na chybový výstup\n"
         "  --help             tato nápověda\n"
         "  --version          verze programu\n"
         "\n"
         "Souhrn částí studie spuštěných zvlášť: antpath-batch summary --help.\n"
         "Převod mapy do souboru scény: antpath-batch convert --help.\n"
         "Úlohy scénáře Moving AI na jeho mapě: antpath-batch scen --help.\n"
         "\n"
         "Tabulka strategií jde na standardní výstup, nebo na chybový výstup, když\n"
         "standardní výstup nese CSV nebo stopu. Chybné zadání končí stavem 2 a nic\n"
         "nezapíše.\n";
}

}  // namespace antpath

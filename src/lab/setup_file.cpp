/*
 * Turns a LabSetup into the text of a set-up file and back. Most keys go both ways through the
 * table in Keys(); format, model and colony are handled apart, in TakeKey and SetupFileBytes.
 * Saving passes the table's values and the colonies through the same readers that loading uses, so
 * a value the readers refuse is not written. The helpers throw a bare reason through Wrong, and
 * Where puts in front of it the place the caller knows: the key being saved or the line being
 * read.
 */
#include "lab/setup_file.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <set>
#include <string_view>

#include "platform/app_error.h"
#include "platform/cp1250.h"
#include "platform/file_io.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "study/run/study_options.h"

namespace antpath {

namespace {

constexpr std::string_view kFormat = "antpath-lab-setup 1";
constexpr std::string_view kColonyKey = "colony";

/// The reason a value is not one the file holds, without where it stands.
[[noreturn]] void Wrong(const std::string& reason) {
  throw AppError(reason);
}

// Both bounds are inclusive, and text that is no number is refused with the same message as a
// number out of range.
int WholeValue(std::string_view text, int minimum, int maximum) {
  const std::optional<int32_t> value = ParseInteger(text);
  if (!value || *value < minimum || *value > maximum)
    Wrong("čekáno celé číslo od " + FormatWhole(minimum) + " do " + FormatWhole(maximum));
  return *value;
}

// ParseFloat only checks here; the text itself is kept, so a real is saved again with the digits
// it was typed with, "0.10" not becoming "0.1".
std::string Real(std::string_view text) {
  if (!ParseFloat(text, ".")) Wrong("čekáno reálné číslo s desetinnou tečkou");
  return std::string(text);
}

bool OnOff(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  Wrong("čekáno on nebo off");
}

/// "X,Y" of whole numbers, or empty when `mayBeEmpty`.
std::pair<std::string, std::string> Point(std::string_view text, bool mayBeEmpty) {
  // Only the goal is read with `mayBeEmpty`; an empty start goes on to the search for a comma and
  // is refused there.
  if (text.empty() && mayBeEmpty) return {};
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos)
    Wrong(mayBeEmpty ? "čekáno X,Y celými čísly, nebo nic" : "čekáno X,Y celými čísly");
  const auto coordinate = [](std::string_view part) {
    if (!ParseInteger(part)) Wrong("čekáno X,Y celými čísly");
    return std::string(part);
  };
  return {coordinate(text.substr(0, comma)), coordinate(text.substr(comma + 1))};
}

// A point with one coordinate filled in keeps its comma, "5" and "" giving "5,", so it is not
// mistaken for the empty point.
std::string PointText(const std::string& x, const std::string& y) {
  return x.empty() && y.empty() ? "" : x + "," + y;
}

std::vector<int> Strategies(std::string_view text) {
  std::vector<int> strategies;
  for (size_t from = 0; from < text.size();) {
    // The last number has no comma after it, so npos is cut to the text's length. For "1,3" the
    // first pass reads "1" and moves to 2, the second reads "3" up to 3 and moves to 4, which ends
    // the loop.
    const size_t comma = std::min(text.find(',', from), text.size());
    const int strategy = WholeValue(text.substr(from, comma - from), 1, 5);
    // Comparing with the last one taken is enough to keep the list both ascending and free of
    // repeats: "2,2" and "3,1" are refused alike.
    if (!strategies.empty() && strategy <= strategies.back())
      Wrong("čekány strategie 1 až 5 vzestupně, každá jednou, oddělené čárkou");
    strategies.push_back(strategy);
    from = comma + 1;
  }
  return strategies;
}

std::string StrategiesText(const std::vector<int>& strategies) {
  std::string text;
  for (const int s : strategies) text += (text.empty() ? "" : ",") + FormatWhole(s);
  return text;
}

/// "on,LIMIT" or "off,LIMIT".
SetupCriterion Criterion(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) Wrong("čekáno on,MEZ nebo off,MEZ");
  // The limit must be in range even when the criterion is off, because it is kept for when it is
  // switched on again: "off,1000" gives false and 1000.
  return {OnOff(text.substr(0, comma)), WholeValue(text.substr(comma + 1), 1, 65535)};
}

std::string CriterionText(const SetupCriterion& criterion) {
  return (criterion.on ? "on," : "off,") + FormatWhole(criterion.limit);
}

std::pair<bool, std::string> Seed(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) Wrong("čekáno on,SEMÍNKO nebo off,SEMÍNKO");
  const std::string_view seed = text.substr(comma + 1);
  uint64_t value = 0;
  // The seed takes the full unsigned 64-bit range, which ParseInteger's 32 bits cannot hold. An
  // overflow shows in `error`, and trailing characters, as in "12x", leave `end` short of the
  // text's end; an empty seed passes unparsed.
  const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
  if (!seed.empty() && (error != std::errc() || end != seed.data() + seed.size()))
    Wrong("semínko je celé číslo od 0 do 18446744073709551615, nebo nic");
  return {OnOff(text.substr(0, comma)), std::string(seed)};
}

Visibility VisibilityOf(std::string_view text) {
  if (text == "rectangle") return Visibility::kRectangle;
  if (text == "exact") return Visibility::kExact;
  Wrong("čekáno rectangle nebo exact");
}

/// One key of the file besides the model and the colonies: how its value is written and read.
struct Key {
  const char* name;
  std::function<std::string(const LabSetup&)> write;
  // Throws AppError with the bare reason when the text is not a value of this key.
  std::function<void(LabSetup&, std::string_view)> read;
};

// The order here is the order of the lines in a saved file, while reading takes them in any order.
// ParseSetupFile requires each name listed here, so a key added to the table makes files saved
// without it unreadable.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"start", [](const LabSetup& s) { return PointText(s.startX, s.startY); },
       [](LabSetup& s, std::string_view v) { std::tie(s.startX, s.startY) = Point(v, false); }},
      {"goal", [](const LabSetup& s) { return PointText(s.goalX, s.goalY); },
       [](LabSetup& s, std::string_view v) { std::tie(s.goalX, s.goalY) = Point(v, true); }},
      {"robot", [](const LabSetup& s) { return s.robot; },
       [](LabSetup& s, std::string_view v) { s.robot = Real(v); }},
      {"visibility",
       [](const LabSetup& s) -> std::string {
         return s.visibility == Visibility::kExact ? "exact" : "rectangle";
       },
       [](LabSetup& s, std::string_view v) { s.visibility = VisibilityOf(v); }},
      {"ants", [](const LabSetup& s) { return FormatWhole(s.ants); },
       [](LabSetup& s, std::string_view v) { s.ants = WholeValue(v, 1, 65535); }},
      {"alpha", [](const LabSetup& s) { return s.alpha; },
       [](LabSetup& s, std::string_view v) { s.alpha = Real(v); }},
      {"beta", [](const LabSetup& s) { return s.beta; },
       [](LabSetup& s, std::string_view v) { s.beta = Real(v); }},
      {"strategy", [](const LabSetup& s) { return StrategiesText(s.strategies); },
       [](LabSetup& s, std::string_view v) { s.strategies = Strategies(v); }},
      {"evaporation", [](const LabSetup& s) { return s.evaporation; },
       [](LabSetup& s, std::string_view v) { s.evaporation = Real(v); }},
      {"cycles", [](const LabSetup& s) { return CriterionText(s.cycles); },
       [](LabSetup& s, std::string_view v) { s.cycles = Criterion(v); }},
      {"goal-hits", [](const LabSetup& s) { return CriterionText(s.goalHits); },
       [](LabSetup& s, std::string_view v) { s.goalHits = Criterion(v); }},
      {"time-ms", [](const LabSetup& s) { return CriterionText(s.timeMs); },
       [](LabSetup& s, std::string_view v) { s.timeMs = Criterion(v); }},
      {"runs", [](const LabSetup& s) { return FormatWhole(s.runs); },
       [](LabSetup& s, std::string_view v) { s.runs = WholeValue(v, 1, kMaxRuns); }},
      {"seed", [](const LabSetup& s) { return (s.seedOn ? "on," : "off,") + s.seed; },
       [](LabSetup& s, std::string_view v) { std::tie(s.seedOn, s.seed) = Seed(v); }},
      {"jobs", [](const LabSetup& s) { return FormatWhole(s.jobs); },
       [](LabSetup& s, std::string_view v) { s.jobs = WholeValue(v, 1, kMaxJobs); }},
  };
  return keys;
}

std::string ModelText(const std::filesystem::path& model, const std::filesystem::path& setupFile) {
  if (model.empty()) return "";
  const std::filesystem::path folder = ResolvedPath(setupFile).parent_path();
  const std::filesystem::path relative = ResolvedPath(model).lexically_relative(folder);
  // lexically_relative gives an empty path when no relative one exists, as between two Windows
  // drives; the model is then written as it was given. Otherwise a set-up in C:/a with the model
  // C:/a/m/x.txt writes "m/x.txt", with forward slashes.
  const std::string text = (relative.empty() ? model : relative).generic_string();
  // A path that does not survive the trip to Windows-1250 and back would name another file when
  // read, so saving is refused instead.
  if (Cp1250ToUtf8(Utf8ToCp1250(text)) != text)
    Wrong("cestu k modelu " + text + " nelze zapsat ve Windows-1250");
  return text;
}

std::filesystem::path ModelOf(std::string_view text, const std::filesystem::path& setupFile) {
  if (text.empty()) return {};
  const std::filesystem::path written = std::filesystem::path(std::string(text));
  // A relative path starts at the set-up file's folder, not at the working directory, to match
  // ModelText. From the folder C:/a/b, "../m.txt" becomes C:/a/m.txt.
  const std::filesystem::path model =
      written.is_absolute() ? written
                            : (ResolvedPath(setupFile).parent_path() / written).lexically_normal();
  std::error_code error;
  // With the error_code overload a path that cannot be queried gives false rather than a
  // filesystem_error, so it ends in the same refusal as a missing file.
  if (!std::filesystem::is_regular_file(model, error))
    Wrong("soubor modelu " + model.string() + " neexistuje");
  return model;
}

// Colony is the one key that may repeat, so uniqueness is checked by name, against the colonies
// read so far when loading and those written so far when saving.
StudyColony ColonyOf(std::string_view text, const std::vector<StudyColony>& before) {
  StudyColony colony = ParseColony(std::string(text));
  if (std::any_of(before.begin(), before.end(),
                  [&](const StudyColony& c) { return c.name == colony.name; }))
    Wrong("kolonie " + colony.name + " je v souboru podruhé");
  return colony;
}

/// Runs `check`, giving the reason it raises a prefix.
template <typename Check>
auto Where(const std::string& where, Check check) {
  try {
    return check();
  } catch (const AppError& error) {
    // Only AppError gets the prefix; other exceptions pass through unchanged.
    throw AppError(where + error.what());
  }
}

/// Takes the value of one key of a set-up file into the set-up.
void TakeKey(LabSetup& setup, std::string_view key, std::string_view value,
             const std::filesystem::path& setupFile) {
  if (key == "format") {
    // The format is checked and not stored: a file with any other value here is refused, and
    // saving puts kFormat in again.
    if (value != kFormat) Wrong("čekáno format=" + std::string(kFormat));
  } else if (key == "model") {
    setup.model = ModelOf(value, setupFile);
  } else if (key == kColonyKey) {
    setup.colonies.push_back(ColonyOf(value, setup.colonies));
  } else {
    const auto known =
        std::find_if(Keys().begin(), Keys().end(), [&](const Key& k) { return key == k.name; });
    // An unknown key is an error, not skipped, so a misspelt name is reported on its own line.
    if (known == Keys().end()) Wrong("neznámý klíč " + std::string(key));
    known->read(setup, value);
  }
}

std::string Line(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + std::string(value) + "\r\n";
}

}  // namespace

std::string SetupFileBytes(const LabSetup& setup, const std::filesystem::path& setupFile) {
  const std::string refused = "Nastavení nelze uložit: ";
  std::string text = "# antpath-lab: nastavení studie (Soubor > Otevřít nastavení...)\r\n" +
                     Line("format", kFormat);
  text += Line("model", Where(refused, [&] { return ModelText(setup.model, setupFile); }));
  for (const Key& key : Keys()) {
    const std::string value = key.write(setup);
    // The value is read into a throwaway set-up just to learn whether the reader takes it. With
    // ants at 0 the text "0" falls below WholeValue's minimum of 1, and the refusal names
    // "ants=0".
    LabSetup check;
    Where(refused + key.name + "=" + value + ": ", [&] { key.read(check, value); });
    text += Line(key.name, value);
  }
  std::vector<StudyColony> written;
  for (const StudyColony& colony : setup.colonies) {
    const std::string value = ColonyText(colony);
    written.push_back(
        Where(refused + "colony=" + value + ": ", [&] { return ColonyOf(value, written); }));
    text += Line(kColonyKey, value);
  }
  // The text is UTF-8 up to here, so the checks above and their messages work with UTF-8, and the
  // bytes are converted once at the end.
  return Utf8ToCp1250(text);
}

void WriteSetupFile(const LabSetup& setup, const std::filesystem::path& setupFile) {
  // The bytes are complete before the replacement starts, so a refused value leaves an existing
  // file untouched.
  ReplaceFileAtomically(setupFile, SetupFileBytes(setup, setupFile));
}

LabSetup ParseSetupFile(std::string_view cp1250Bytes, const std::filesystem::path& setupFile) {
  const std::string text = Cp1250ToUtf8(cp1250Bytes);
  const std::string file = "Soubor nastavení " + setupFile.string();
  LabSetup setup;
  std::set<std::string, std::less<>> seen;
  int lineNumber = 0;
  for (size_t from = 0; from < text.size();) {
    // A last line without a line feed ends at the text's end.
    const size_t end = std::min(text.find('\n', from), text.size());
    std::string_view line = std::string_view(text).substr(from, end - from);
    from = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Built before the spaces are trimmed, so the message quotes the line as it stands in the
    // file, without its carriage return.
    const std::string where =
        file + ", řádek " + std::to_string(lineNumber) + " '" + std::string(line) + "': ";
    line = TrimSpacesAndTabs(line);
    if (line.empty() || line.front() == '#') continue;
    // The first equals sign divides the line; any later ones belong to the value.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) throw AppError(where + "čekán řádek KLÍČ=HODNOTA");
    const std::string_view key = TrimSpacesAndTabs(line.substr(0, equals));
    const std::string_view value = TrimSpacesAndTabs(line.substr(equals + 1));
    // The set remembers each key but colony, and insert reports a repeat before the second value
    // could overwrite the first.
    if (key != kColonyKey && !seen.insert(std::string(key)).second)
      throw AppError(where + "klíč " + std::string(key) + " je v souboru podruhé");
    Where(where, [&] { TakeKey(setup, key, value, setupFile); });
  }
  // Missing keys show only after the last line, so this message names the file without a line.
  // Colony is not required: a set-up may have none.
  std::vector<std::string> required = {"format", "model"};
  for (const Key& key : Keys()) required.push_back(key.name);
  for (const std::string& key : required)
    if (!seen.count(key)) throw AppError(file + ": chybí klíč " + key);
  return setup;
}

LabSetup ReadSetupFile(const std::filesystem::path& setupFile) {
  return ParseSetupFile(ReadWholeFile(setupFile, "Soubor nastavení nelze přečíst"), setupFile);
}

}  // namespace antpath

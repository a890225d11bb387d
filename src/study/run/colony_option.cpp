/*
 * Reads the text of the --colony option, a name that may be followed by a colon and key=value
 * items parted by commas, into a StudyColony, and writes a variant back as such keys. ParseColony
 * starts from a preset or from the default variant, and ApplyKey finds each item's setter in
 * kKeys. The word tables serve both directions, WordOf for reading and TextOf for writing, so each
 * spelling stands in one place. Rules that tie two keys together are tested only after all items
 * are applied.
 */
#include "study/run/colony_option.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "search/colony_presets.h"
#include "study/run/figures.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

// One spelling of an option's value and what it stands for; WordOf and TextOf deduce the table's
// length, so a table can grow without other edits.
template <typename Value>
struct Word {
  const char* text;
  Value value;
};

const Word<DepositRule> kDeposits[] = {{"arrivals", DepositRule::kArrivals},
                                       {"best-so-far", DepositRule::kBestSoFar},
                                       {"iteration-best", DepositRule::kIterationBest}};
const Word<bool> kBounds[] = {{"none", false}, {"max-min", true}};
const Word<Heuristic> kHeuristics[] = {{"edge", Heuristic::kEdge}, {"goal", Heuristic::kGoal}};
const Word<WalkRule> kWalks[] = {{"first-arrival", WalkRule::kFirstArrival},
                                 {"all", WalkRule::kAll}};
const Word<DeadEnd> kDeadEnds[] = {
    {"end", DeadEnd::kEnd}, {"back", DeadEnd::kBack}, {"learn", DeadEnd::kLearn}};
const Word<ChangeReaction> kChangeReactions[] = {{"keep", ChangeReaction::kKeep},
                                                 {"restart", ChangeReaction::kRestart},
                                                 {"eta", ChangeReaction::kEta},
                                                 {"tau", ChangeReaction::kTau}};
/// Shortcut, node replacement.
const Word<std::pair<bool, bool>> kLocalSearches[] = {{"none", {false, false}},
                                                      {"shortcut", {true, false}},
                                                      {"replace", {false, true}},
                                                      {"shortcut+replace", {true, true}}};

/// A key and the text given for it.
struct Given {
  std::string_view key, text;
};

// Being noreturn, it lets WordOf end with this call and no return value.
[[noreturn]] void RefuseValue(const Given& given, const std::string& expected) {
  Refuse("Klíč " + std::string(given.key) + " volby --colony potřebuje " + expected + ", ne '" +
         std::string(given.text) + "'");
}

template <typename Value, size_t N>
Value WordOf(const Given& given, const Word<Value> (&words)[N]) {
  // The list is gathered during the search but used only when nothing matches; an unknown deposit
  // is answered with arrivals|best-so-far|iteration-best.
  std::string choices;
  for (const Word<Value>& word : words) {
    if (given.text == word.text) return word.value;
    choices += std::string(choices.empty() ? "" : "|") + word.text;
  }
  RefuseValue(given, choices);
}

template <typename Value, size_t N>
const char* TextOf(Value value, const Word<Value> (&words)[N]) {
  for (const Word<Value>& word : words)
    if (word.value == value) return word.text;
  // Reached when a value has no word in its table, so a new enum value needs an entry there, or
  // ColonyKeys writes its key with nothing after the equals sign.
  return "";
}

/// A real with a decimal point in [low, high], or in (low, high] when the low end is open.
float Real(const Given& given, float low, float high, bool lowOpen) {
  float value = 0;
  const char* end = given.text.data() + given.text.size();
  const auto [stop, error] = std::from_chars(given.text.data(), end, value);
  const bool inRange = lowOpen ? value > low : value >= low;
  // Parsing must use up the whole text, so 0.5x is refused, and so is an empty text. The
  // comparisons are arranged so that a NaN, which from_chars can read, fails as well. For the
  // range 0 to 1 with the low end open, 0 is refused and 1 accepted.
  if (error != std::errc() || stop != end || !inRange || !(value <= high))
    RefuseValue(given, std::string("číslo ") + (lowOpen ? "nad " : "od ") + FixedText(low, 0) +
                           " do " + FixedText(high, 0));
  return value;
}

uint16_t Whole(const Given& given) {
  uint16_t value = 0;
  const char* end = given.text.data() + given.text.size();
  // For an unsigned type from_chars takes no minus sign and reports a number that does not fit, so
  // both -1 and 70000 are refused; 0 is accepted.
  const auto [stop, error] = std::from_chars(given.text.data(), end, value);
  if (given.text.empty() || error != std::errc() || stop != end)
    RefuseValue(given, "celé číslo od 0 do 65535");
  return value;
}

const ColonyVariant& PresetNamed(std::string_view name) {
  const ColonyPreset* preset = FindColonyPreset(name);
  if (preset == nullptr) {
    std::string known;
    for (const ColonyPreset& p : ColonyPresets())
      known += std::string(known.empty() ? "" : ", ") + p.name;
    Refuse("Volba --colony: neznámá předvolba '" + std::string(name) + "' (známé: " + known + ")");
  }
  return preset->variant;
}

using Setter = void (*)(ColonyVariant&, const Given&);

// The setters capture nothing, which is what lets the lambdas convert to plain function pointers.
struct Key {
  const char* name;
  Setter set;
};

// Items take effect in the order written, and preset replaces the whole variant: q0=0.5 written
// before a preset is lost, written after it, it holds. The table's order is also the order of the
// names in the message about an unknown key.
const Key kKeys[] = {
    {"preset", [](ColonyVariant& v, const Given& g) { v = PresetNamed(g.text); }},
    {"deposit", [](ColonyVariant& v, const Given& g) { v.deposit = WordOf(g, kDeposits); }},
    {"rho", [](ColonyVariant& v, const Given& g) { v.persistence = Real(g, 0, 1, true); }},
    {"bounds", [](ColonyVariant& v, const Given& g) { v.maxMinBounds = WordOf(g, kBounds); }},
    {"min-ratio", [](ColonyVariant& v, const Given& g) { v.minRatio = Real(g, 0, 1, true); }},
    {"heuristic", [](ColonyVariant& v, const Given& g) { v.heuristic = WordOf(g, kHeuristics); }},
    {"walk", [](ColonyVariant& v, const Given& g) { v.walk = WordOf(g, kWalks); }},
    {"deadend", [](ColonyVariant& v, const Given& g) { v.deadEnd = WordOf(g, kDeadEnds); }},
    {"q0", [](ColonyVariant& v, const Given& g) { v.q0 = Real(g, 0, 1, false); }},
    {"local",
     [](ColonyVariant& v, const Given& g) {
       // Both flags are written each time, so local=shortcut also switches node replacement off if
       // a preset had it on.
       std::tie(v.shortcut, v.replaceNodes) = WordOf(g, kLocalSearches);
     }},
    {"restart", [](ColonyVariant& v, const Given& g) { v.restartAfter = Whole(g); }},
    {"restart-share",
     [](ColonyVariant& v, const Given& g) { v.restartShare = Real(g, 0, 1, true); }},
    {"change", [](ColonyVariant& v, const Given& g) { v.change = WordOf(g, kChangeReactions); }},
};

void ApplyKey(ColonyVariant& variant, std::string_view item) {
  const size_t equals = item.find('=');
  // Without an equals sign this is the whole item, so a known key lacking a value gets its own
  // message rather than the one for unknown keys. Only the first equals sign divides the item.
  const std::string_view key = item.substr(0, equals);
  for (const Key& known : kKeys) {
    if (key != known.name) continue;
    if (equals == std::string_view::npos)
      Refuse("Klíč " + std::string(key) + " volby --colony potřebuje hodnotu: " + std::string(key) +
             "=...");
    known.set(variant, {key, item.substr(equals + 1)});
    return;
  }
  std::string names;
  for (const Key& known : kKeys) names += std::string(names.empty() ? "" : ", ") + known.name;
  Refuse("Volba --colony: neznámý klíč '" + std::string(key) + "' (známé: " + names + ")");
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

/// A real written with a decimal comma, which parts it into a key and digits, as q0=0,5 does.
void RefuseDecimalCommas(std::string_view keys) {
  // Looks at the text on both sides of each comma. In q0=0,5 they are q0=0 and 5, digits after the
  // equals sign and digits alone, so it is refused with the hint q0=0.5. In restart=50,q0=0.5 the
  // right side is not all digits, and the comma passes as a separator.
  size_t previous = 0;
  for (size_t comma = keys.find(','); comma != std::string_view::npos;
       previous = comma + 1, comma = keys.find(',', comma + 1)) {
    const std::string_view before = keys.substr(previous, comma - previous);
    const std::string_view after = keys.substr(comma + 1, keys.find(',', comma + 1) - comma - 1);
    const size_t equals = before.find('=');
    if (equals == std::string_view::npos || !IsDigits(before.substr(equals + 1)) ||
        !IsDigits(after))
      continue;
    Refuse("Volba --colony: '" + std::string(after) +
           "' není klíč, čárka odděluje klíče a reálná čísla se píší s desetinnou tečkou, tedy " +
           std::string(before) + "." + std::string(after));
  }
}

// The ranges are spelled out instead of asking the locale, so the bytes of an accented letter are
// refused everywhere.
bool PlainName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && std::string_view("-_.+").find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

StudyColony ParseColony(const std::string& text) {
  const size_t colon = text.find(':');
  // Without a colon, substr takes the whole text as the name.
  StudyColony colony{text.substr(0, colon), {}};
  if (!PlainName(colony.name))
    Refuse(
        "Jméno kolonie ve volbě --colony smí mít jen písmena bez diakritiky, číslice a - _ . +, ne "
        "'" +
        colony.name + "'");
  // A spreadsheet reads a cell that begins so as a formula; = and @ are no name's letters anyway.
  if (colony.name.front() == '+' || colony.name.front() == '-')
    Refuse(
        "Jméno kolonie ve volbě --colony nesmí začínat znakem + ani - (tabulkový procesor by je "
        "ve sloupci kolonie počítal jako vzorec), ne '" +
        colony.name + "'");
  // A name standing alone must be a preset; with a colon after it any plain name will do.
  if (colon == std::string::npos) {
    colony.variant = PresetNamed(colony.name);
    return colony;
  }
  const std::string_view keys = std::string_view(text).substr(colon + 1);
  // Has to come before the items are applied: otherwise q0=0,5 would set q0 to 0 and then complain
  // of an unknown key 5.
  RefuseDecimalCommas(keys);
  // NAME:keys changes the preset NAME, when there is one, as NAME alone asks for it.
  if (const ColonyPreset* preset = FindColonyPreset(colony.name)) colony.variant = preset->variant;
  bool anyKey = false;
  // Empty items are skipped, so a doubled or trailing comma does no harm. The last item ends at
  // the text's size, which puts from one past it and stops the loop; an empty text makes one pass
  // and applies nothing.
  for (size_t from = 0; from <= keys.size();) {
    const size_t comma = std::min(keys.find(',', from), keys.size());
    if (comma > from) {
      ApplyKey(colony.variant, keys.substr(from, comma - from));
      anyKey = true;
    }
    from = comma + 1;
  }
  // A colon without keys is a slip: a preset is asked for by its name alone.
  if (!anyKey)
    Refuse("Volba --colony: za dvojtečkou chybí klíče, ne '" + text +
           "' (předvolba se zadává bez dvojtečky)");
  // Tested on the finished variant because the keys may come in any order, and either half of the
  // pair may come from the preset.
  if (colony.variant.maxMinBounds && !(colony.variant.persistence < 1))
    Refuse("Kolonie " + colony.name + ": meze max-min potřebují odpařování, rho pod 1");
  if (colony.variant.deadEnd == DeadEnd::kLearn && !colony.variant.maxMinBounds)
    Refuse("Kolonie " + colony.name + ": deadend=learn potřebuje meze max-min");
  return colony;
}

// Writes the keys in a fixed order, with numbers through ShortestText, so equal variants give
// equal text.
std::string ColonyKeys(const ColonyVariant& v) {
  return std::string("deposit=") + TextOf(v.deposit, kDeposits) +
         ",rho=" + ShortestText(v.persistence) + ",bounds=" + TextOf(v.maxMinBounds, kBounds) +
         ",min-ratio=" + ShortestText(v.minRatio) +
         ",heuristic=" + TextOf(v.heuristic, kHeuristics) + ",walk=" + TextOf(v.walk, kWalks) +
         ",deadend=" + TextOf(v.deadEnd, kDeadEnds) + ",q0=" + ShortestText(v.q0) +
         ",local=" + TextOf(std::pair(v.shortcut, v.replaceNodes), kLocalSearches) +
         ",restart=" + std::to_string(v.restartAfter) +
         ",restart-share=" + ShortestText(v.restartShare) +
         // Written only when it departs from keep, so that colonies without it read as before.
         (v.change == ChangeReaction::kKeep
              ? ""
              : std::string(",change=") + TextOf(v.change, kChangeReactions));
}

// The form with a colon, which ParseColony reads as a name and its keys.
std::string ColonyText(const StudyColony& colony) {
  return colony.name + ":" + ColonyKeys(colony.variant);
}

}  // namespace antpath

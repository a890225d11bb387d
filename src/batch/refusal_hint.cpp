/*
 * Adds to a refusal worded for the window a sentence that names the command-line option behind it.
 * RefusalHint recognises the message by its exact wording and picks a helper, which searches the
 * given options for the offending value. A message about unreadable text quotes only that text, so
 * the option is found by comparing texts. When nothing matches, the hint is empty and the message
 * stands alone.
 */
#include "batch/refusal_hint.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/locale.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace antpath {

namespace {

/// An option and the text given for it.
using Given = std::pair<const char*, std::string>;

/// The whole number the window reads from the text (modulo 65536, 0 when empty); none when it
/// reads none.
std::optional<uint16_t> WindowWhole(const std::string& text) {
  const std::string_view trimmed = TrimBlanksAndControls(text);
  if (trimmed.empty()) return 0;
  const std::optional<int32_t> value = ParseInteger(trimmed);
  if (!value) return std::nullopt;
  // Going through uint32_t keeps the wrap-around well defined for negative numbers: 65536 gives 0
  // and -1 gives 65535.
  return static_cast<uint16_t>(static_cast<uint32_t>(*value));
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

/// The stop criteria given.
std::vector<Given> GivenLimits(const BatchOptions& options) {
  // Only criteria that were given are listed, in a fixed order, so an omitted one is never
  // reported as zero.
  std::vector<Given> limits;
  if (options.cycles) limits.push_back({"--cycles", *options.cycles});
  if (options.goalHits) limits.push_back({"--goal-hits", *options.goalHits});
  if (options.timeMs) limits.push_back({"--time-ms", *options.timeMs});
  return limits;
}

/// A stop criterion given as 0 ends nothing.
std::string ZeroLimits(const BatchOptions& options) {
  std::string hint;
  // Every zero criterion gets its own line. An empty text counts as 0 as well, while an unreadable
  // one gives no value and is left out.
  for (const auto& [name, text] : GivenLimits(options))
    if (WindowWhole(text) == 0)
      hint += std::string("Volba ") + name + " musí být alespoň 1 (celé číslo od 1 do 65535), ne " +
              Quoted(text) + ".\n";
  return hint;
}

std::string StrategyOutOfRange(const BatchOptions& options) {
  // Reports the first strategy outside 1 to 5 and stops. An unreadable item is skipped, as the
  // message about whole numbers covers it.
  for (const std::string& strategy : options.strategies) {
    const std::optional<uint16_t> value = WindowWhole(strategy);
    if (value && (*value < 1 || *value > 5))
      return "Volba --strategy potřebuje strategie od 1 do 5, ne " + Quoted(strategy) + ".\n";
  }
  return "";
}

// The name is in the instrumental case, to fit after "reálné číslo s" in NotAReal.
std::string SeparatorName(const std::string& separator) {
  if (separator == ".") return "desetinnou tečkou";
  if (separator == ",") return "desetinnou čárkou";
  return "desetinným oddělovačem " + Quoted(separator);
}

/// A real the window could not read: in the user's notation, written here as it would read.
std::string NotAReal(const std::string& text, const BatchOptions& options) {
  const Given reals[] = {{"--robot", options.robot},
                         {"--alpha", options.alpha},
                         {"--beta", options.beta},
                         {"--evaporation", options.evaporation}};
  // The text must equal the option's value exactly, blanks included. If several options share it,
  // the first in the list is named.
  const auto given = std::find_if(std::begin(reals), std::end(reals),
                                  [&text](const Given& real) { return real.second == text; });
  if (given == std::end(reals)) return "";
  const std::string& separator = UserLocale().decimalSeparator;
  std::string hint = std::string("Volba ") + given->first + " potřebuje reálné číslo s " +
                     SeparatorName(separator) + " podle národního prostředí (LC_NUMERIC)";
  // Tries the separators that the user's locale does not use. Where it uses a comma, "0.5" becomes
  // "0,5" and is suggested; "0.5x" still cannot be read after the exchange, so it gets no
  // suggestion.
  for (const char* other : {",", "."}) {
    std::string rewritten(TrimBlanksAndControls(text));
    if (other == separator || rewritten.find(other) == std::string::npos) continue;
    rewritten.replace(rewritten.find(other), 1, separator);
    if (ParseFloat(rewritten, separator)) hint += ", tedy " + rewritten;
  }
  return hint + ".\n";
}

/// A whole number the window could not read: the options that take whole numbers only.
std::string NotAWhole(const std::string& text, const BatchOptions& options) {
  // Both coordinates of a point are listed under the same option, since the user gave them
  // together as X,Y.
  std::vector<Given> wholes = {{"--start", options.startX},
                               {"--start", options.startY},
                               {"--goal", options.goalX},
                               {"--goal", options.goalY},
                               {"--ants", options.ants}};
  for (const std::string& strategy : options.strategies) wholes.push_back({"--strategy", strategy});
  for (Given& limit : GivenLimits(options)) wholes.push_back(std::move(limit));
  const auto given = std::find_if(wholes.begin(), wholes.end(),
                                  [&text](const Given& whole) { return whole.second == text; });
  if (given == wholes.end()) return "";
  return std::string("Volba ") + given->first + " bere jen celá čísla.\n";
}

/// The text in quotes at the start of a message "'text' není ...".
std::optional<std::string> QuotedText(const std::string& message, std::string_view after) {
  if (!message.starts_with('\'') || !message.ends_with(after)) return std::nullopt;
  // `after` begins with the closing quote, so besides it only the opening quote is taken off. For
  // "'1.5' není celé číslo" the remaining length is 3, which leaves 1.5.
  return message.substr(1, message.size() - after.size() - 1);
}

}  // namespace

std::string RefusalHint(const std::string& message, const BatchOptions& options) {
  // These texts must match the messages raised elsewhere letter for letter. If one is reworded
  // there, its hint silently disappears.
  if (message == "Zkontrolujte zadané parametry.") return ZeroLimits(options);
  if (message == "Zkontrolujte strategii ukládání feromonové stopy.")
    return StrategyOutOfRange(options);
  if (const std::optional<std::string> text = QuotedText(message, "' není reálné číslo"))
    return NotAReal(*text, options);
  if (const std::optional<std::string> text = QuotedText(message, "' není celé číslo"))
    return NotAWhole(*text, options);
  return "";
}

}  // namespace antpath

/*
 * Turns a study's options first into a plain list of arguments and then into one line of shell
 * text. BatchArguments puts the model file first and quotes nothing, while ShellCommand quotes
 * word by word afterwards. Neither keeps any state.
 */
#include "lab/copied_command.h"

#include <string_view>

#include "study/colony_option.h"

namespace antpath {

namespace {

// An allowed set, so a character not listed gets quotes even where a shell would let it pass. An
// empty word needs them too, or it would vanish from the line.
bool ShellSafe(std::string_view word) {
  constexpr std::string_view kSafe =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./:=,+-%@";
  return !word.empty() && word.find_first_not_of(kSafe) == std::string_view::npos;
}

std::string Quoted(const std::string& word) {
  if (ShellSafe(word)) return word;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote in the word closes them, adds an
  // escaped one and opens them again: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

}  // namespace

std::vector<std::string> BatchArguments(const StudyOptions& options) {
  std::vector<std::string> args = {
      options.modelFile.string(),
      "--start",
      options.startX + "," + options.startY,
      "--goal",
      options.goalX + "," + options.goalY,
      "--robot",
      options.robot,
      "--ants",
      options.ants,
      "--alpha",
      options.alpha,
      "--beta",
      options.beta,
      "--strategy",
      Joined(options.strategies),
      "--evaporation",
      options.evaporation,
      "--visibility",
      options.visibility == Visibility::kExact ? "exact" : "rectangle"};
  // A criterion that is off adds neither its name nor a value, so the two stay paired.
  const auto criterion = [&args](const char* name, const std::optional<std::string>& limit) {
    if (!limit) return;
    args.push_back(name);
    args.push_back(*limit);
  };
  criterion("--cycles", options.cycles);
  criterion("--goal-hits", options.goalHits);
  criterion("--time-ms", options.timeMs);
  args.insert(args.end(), {"--runs", std::to_string(options.runs)});
  if (options.seed) args.insert(args.end(), {"--seed", std::to_string(*options.seed)});
  args.insert(args.end(), {"--jobs", std::to_string(options.jobs)});
  for (const StudyColony& colony : options.colonies)
    args.push_back("--colony=" + ColonyText(colony));
  return args;
}

std::string ShellCommand(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = Quoted(program);
  for (const std::string& argument : arguments) line += " " + Quoted(argument);
  return line;
}

}  // namespace antpath

/*
 * Turns the options of a study into a command line that can be pasted into a shell. BatchArguments
 * lists the plain words, ShellCommand quotes and joins them, and CopiedCommand puts the locale in
 * front. ReplayCommand first narrows the options to a single run and then takes the same path.
 * Quoting happens only in the joining step, so the argument list itself holds unquoted words.
 */
#include "lab/copied_command.h"

#include <filesystem>

#include "platform/number_text.h"
#include "platform/text.h"
#include "study/run/colony_option.h"

namespace antpath {

namespace {

// An empty word counts as unsafe: unquoted it would vanish from the line and shift the arguments
// after it.
bool ShellSafe(std::string_view word) {
  constexpr std::string_view kSafe =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./:=,+-%@";
  return !word.empty() && word.find_first_not_of(kSafe) == std::string_view::npos;
}

std::string Quoted(const std::string& word) {
  if (ShellSafe(word)) return word;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

/// A real typed with `decimalSeparator`, written with a decimal point; a text that is no such
/// real stays as typed, for the batch to refuse.
std::string WithDecimalPoint(const std::string& typed, std::string_view decimalSeparator) {
  const std::string_view real = TrimBlanksAndControls(typed);
  // With a comma as separator, " 2,5 " is trimmed, accepted and written as 2.5.
  if (!ParseReal(real, decimalSeparator)) return typed;
  std::string written(real);
  if (const size_t at = written.find(decimalSeparator); at != std::string::npos)
    written.replace(at, decimalSeparator.size(), ".");
  return written;
}

std::filesystem::path Absolute(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  // When the path cannot be resolved, the name is kept as given and no exception is thrown.
  return error ? file : absolute;
}

}  // namespace

// Only the reals go through the conversion; coordinates and counts are passed on as typed. The
// comma in --start and --goal separates X from Y.
std::vector<std::string> BatchArguments(const StudyOptions& options,
                                        std::string_view decimalSeparator) {
  const auto real = [decimalSeparator](const std::string& typed) {
    return WithDecimalPoint(typed, decimalSeparator);
  };
  std::vector<std::string> args = {
      Absolute(options.modelFile).string(),
      "--start",
      options.startX + "," + options.startY,
      "--goal",
      options.goalX + "," + options.goalY,
      "--robot",
      real(options.robot),
      "--ants",
      options.ants,
      "--alpha",
      real(options.alpha),
      "--beta",
      real(options.beta),
      "--strategy",
      Joined(options.strategies),
      "--evaporation",
      real(options.evaporation),
      "--visibility",
      options.visibility == Visibility::kExact ? "exact" : "rectangle"};
  const auto criterion = [&args](const char* name, const std::optional<std::string>& limit) {
    // A criterion that is off adds neither its name nor a value.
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

std::string CopiedCommand(const std::string& program, const StudyOptions& options,
                          std::string_view decimalSeparator) {
  return "LC_ALL=C.UTF-8 " + ShellCommand(program, BatchArguments(options, decimalSeparator));
}

std::string ReplayCommand(const std::string& program, StudyOptions options,
                          std::optional<size_t> colony, size_t strategy, uint64_t seed,
                          const std::filesystem::path& changes, std::string_view decimalSeparator) {
  // `options` is a copy, so the caller's study stays as it is. A position out of range throws
  // std::out_of_range from at(). The stopping criteria are kept, so the single run has the same
  // limits as in the study.
  options.strategies = {options.strategies.at(strategy)};
  options.colonies =
      colony ? std::vector<StudyColony>{options.colonies.at(*colony)} : std::vector<StudyColony>{};
  options.runs = 1;
  options.seed = seed;
  options.jobs = 1;
  std::vector<std::string> arguments = BatchArguments(options, decimalSeparator);
  arguments.insert(arguments.end(), {"--changes", Absolute(changes).string()});
  return "LC_ALL=C.UTF-8 " + ShellCommand(program, arguments);
}

}  // namespace antpath

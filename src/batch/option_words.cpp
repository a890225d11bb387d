/*
 * Splits command-line arguments into option names and values, whether written as `--name=value` or
 * as two arguments.
 */
#include "batch/option_words.h"

#include <algorithm>

#include "study/run/refuse.h"

namespace antpath {

bool IsOption(const std::string& arg) {
  return arg.rfind("--", 0) == 0;
}

bool AsksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

std::string OptionName(const std::string& arg) {
  return arg.substr(0, arg.find('='));
}

std::string OptionValue(const std::vector<std::string>& args, size_t& i) {
  const size_t equals = args[i].find('=');
  if (equals != std::string::npos) return args[i].substr(equals + 1);
  // The size is tested first, so args[i + 1] is read only when it exists. `i` stays on the option
  // unless the next argument is taken.
  if (i + 1 == args.size() || IsOption(args[i + 1]))
    Refuse("Volba " + args[i] + " potřebuje hodnotu");
  return args[++i];
}

}  // namespace antpath

/*
 * Decides, before any window exists, whether a program should end at once, and with which exit
 * code. EndBeforeWindow answers a version request first, then asks LacksDisplay, which reads the
 * environment through the lookup it is given and the platform list from the arguments.
 */
#include "platform/window_start.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/version.h"

namespace antpath {

namespace {

// A variable set to an empty string counts as unset.
bool IsSet(const EnvironmentLookup& variable, const char* name) {
  const char* value = variable(name);
  return value != nullptr && *value != '\0';
}

/// The platform named by Qt's command-line option, which wins over QT_QPA_PLATFORM.
std::string RequestedPlatform(const std::vector<std::string>& args,
                              const EnvironmentLookup& variable) {
  // The bound skips a trailing option that has no value, so the environment decides then.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "-platform" || args[i] == "--platform") return args[i + 1];
  const char* fromEnvironment = variable("QT_QPA_PLATFORM");
  return fromEnvironment != nullptr ? fromEnvironment : "";
}

/// A platform entry is a name with options after a colon ("xcb", "offscreen:fontengine=...").
bool NeedsDisplay(std::string_view entry) {
  const std::string_view name = entry.substr(0, entry.find(':'));
  // An empty name means no platform was chosen; the prefix also covers names such as
  // "wayland-egl".
  return name.empty() || name == "xcb" || name.substr(0, 7) == "wayland";
}

void WriteTo(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

bool LacksDisplay(const std::vector<std::string>& args, const EnvironmentLookup& variable) {
  if (IsSet(variable, "DISPLAY") || IsSet(variable, "WAYLAND_DISPLAY")) return false;
  // Qt tries the entries of a list separated by ';' in turn.
  const std::string platforms = RequestedPlatform(args, variable);
  // One entry that needs no display settles it: "xcb;offscreen" passes xcb (end 3), then stops
  // with false at offscreen (from 4, end 13). An empty list is one empty entry, giving true.
  for (size_t from = 0;;) {
    const size_t end = std::min(platforms.find(';', from), platforms.size());
    if (!NeedsDisplay(std::string_view(platforms).substr(from, end - from))) return false;
    if (end == platforms.size()) return true;
    from = end + 1;
  }
}

std::optional<int> EndBeforeWindow(std::string_view program, std::string_view command,
                                   const std::vector<std::string>& args) {
  // Tested before the display, so the version also prints without one.
  if (!args.empty() && args.front() == "--version") {
    WriteTo(stdout, VersionLine(program));
    return 0;
  }
  if (LacksDisplay(args, std::getenv)) {
    WriteTo(stderr, std::string(program) +
                        " potřebuje grafické prostředí (X11 nebo Wayland). Bez něj jej spusťte "
                        "pod virtuálním displejem: xvfb-run -a " +
                        std::string(command) + "\n");
    return 1;
  }
  return std::nullopt;
}

}  // namespace antpath

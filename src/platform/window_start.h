#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace antpath {

/// Whether Qt would find no display to open a window on, where it aborts: neither DISPLAY nor
/// WAYLAND_DISPLAY is set, and the platform asked for by QT_QPA_PLATFORM or by Qt's own
/// `-platform NAME` among `args` is none or needs one of them (xcb, wayland).
bool LacksDisplay(const std::vector<std::string>& args, const EnvironmentLookup& variable);

/// What a window program does before it makes its application object: `--version` as its first
/// argument prints the version line and ends it with 0; without a display the Czech message
/// goes to standard error and ends it with 1. Nothing, and the window starts, otherwise.
/// `command` is how the program was started (argv[0]), the message repeats it.
std::optional<int> EndBeforeWindow(std::string_view program, std::string_view command,
                                   const std::vector<std::string>& args);

}  // namespace antpath

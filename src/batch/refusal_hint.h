#pragma once

#include <string>

#include "batch/options.h"

namespace antpath {

/// What the batch adds after a message of the window's checks of the search inputs, or after a
/// number the window's reading refused, to say which option to change and how: lines that each
/// end in ".\n", or "" when there is nothing to add. The window's message itself stays as the
/// window shows it.
std::string RefusalHint(const std::string& message, const BatchOptions& options);

}  // namespace antpath

#pragma once

#include <string>

#include "platform/app_error.h"

namespace antpath {

/// Refuses the command line: raises AppError with the message for the user. Nothing has been
/// written yet when the batch refuses.
[[noreturn]] inline void Refuse(const std::string& message) {
  throw AppError(message);
}

}  // namespace antpath

#pragma once

#include <functional>
#include <string>

#include "platform/app_error.h"

namespace antpath {

/// The text of the AppError the action raises; empty when it raises none.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const AppError& error) {
    return error.what();
  }
  return "";
}

}  // namespace antpath

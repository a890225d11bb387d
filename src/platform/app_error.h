#pragma once

#include <stdexcept>

namespace antpath {

/// The one error of the system that reaches the user: a field that holds no number, a file that
/// cannot be written. Its text is Czech and complete; the window shows it with a full stop added.
class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace antpath

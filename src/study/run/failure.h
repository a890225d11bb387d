#pragma once

#include <exception>
#include <string>

namespace antpath {

/// The message for the user of an error that ended a study: our own errors say it themselves;
/// lack of memory and any other error of the library are named as such. Never throws.
std::string FailureMessage(std::exception_ptr error) noexcept;

}  // namespace antpath

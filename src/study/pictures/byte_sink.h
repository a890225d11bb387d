#pragma once

#include <functional>
#include <string_view>

namespace antpath {

/// Takes the bytes of one file in their order, piece by piece as they are made; raises AppError
/// naming the file when a piece cannot be written.
using ByteSink = std::function<void(std::string_view bytes)>;

}  // namespace antpath

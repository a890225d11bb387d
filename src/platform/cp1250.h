#pragma once

#include <string>
#include <string_view>

namespace antpath {

/// Windows-1250 bytes from UTF-8 text; a character without a Windows-1250 form becomes '?'.
std::string Utf8ToCp1250(std::string_view utf8);

/// UTF-8 text from Windows-1250 bytes; the five bytes that Windows-1250 leaves undefined become
/// the control characters U+0081, U+0083, U+0088, U+0090 and U+0098, which Utf8ToCp1250 turns
/// back into the same bytes.
std::string Cp1250ToUtf8(std::string_view cp1250);

}  // namespace antpath

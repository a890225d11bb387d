#pragma once

#include <string_view>

namespace antpath {

/// Trimming, each named by what it strips from both ends. The results refer to the text passed.

/// Bytes 0x00 to 0x20 and 0x7F: blanks and ASCII control characters, as around a typed number.
std::string_view TrimBlanksAndControls(std::string_view text);

/// Spaces and tabs, as around the names and values of an INI file.
std::string_view TrimSpacesAndTabs(std::string_view text);

/// Unicode white space in UTF-8 text, as QString::trimmed strips it: tab to carriage return,
/// space, U+0085, the no-break spaces and the other space, line and paragraph separators.
std::string_view TrimUnicodeSpace(std::string_view utf8);

}  // namespace antpath

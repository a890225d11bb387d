#include "platform/text.h"

#include <cstddef>

namespace antpath {

namespace {

bool IsBlankOrControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code <= 0x20 || code == 0x7F;
}

bool IsSpaceOrTab(char c) {
  return c == ' ' || c == '\t';
}

/// The characters above ASCII that Unicode counts as white space (category Z, and U+0085).
constexpr std::string_view kWideSpaces[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

bool IsAsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

/// The length in bytes of the white space character at the start (or the end) of the text; 0
/// when there is none. A wide space's bytes never end another UTF-8 character.
size_t SpaceLength(std::string_view text, bool atStart) {
  if (text.empty()) return 0;
  if (IsAsciiSpace(atStart ? text.front() : text.back())) return 1;
  for (std::string_view space : kWideSpaces)
    if (atStart ? text.starts_with(space) : text.ends_with(space)) return space.size();
  return 0;
}

template <class Strips>
std::string_view TrimBytes(std::string_view text, Strips strips) {
  while (!text.empty() && strips(text.front())) text.remove_prefix(1);
  while (!text.empty() && strips(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view TrimBlanksAndControls(std::string_view text) {
  return TrimBytes(text, IsBlankOrControl);
}

std::string_view TrimSpacesAndTabs(std::string_view text) {
  return TrimBytes(text, IsSpaceOrTab);
}

std::string_view TrimUnicodeSpace(std::string_view utf8) {
  while (const size_t length = SpaceLength(utf8, true)) utf8.remove_prefix(length);
  while (const size_t length = SpaceLength(utf8, false)) utf8.remove_suffix(length);
  return utf8;
}

}  // namespace antpath

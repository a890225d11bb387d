#include "platform/ini.h"

#include <cassert>

#include "platform/cp1250.h"
#include "platform/file_io.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace antpath {

// The text form: a section line holds its name between '[' and the first ']' after it; any
// other line with a '=' is a key line, split at its first '='. Names and values lose the blanks
// around them. Other lines (blank ones, stray text, keys above the first section) belong to no
// key; they are kept as they are and never read. Of two sections or keys of the same name the
// first counts.

namespace {

using Lines = std::vector<std::string>;

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Names compare without regard to ASCII case; other UTF-8 characters must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimSpacesAndTabs(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimSpacesAndTabs(line.substr(1, close - 1));
}

struct KeyLine {
  std::string_view key, value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  if (SectionName(line)) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{TrimSpacesAndTabs(line.substr(0, equals)),
                 TrimSpacesAndTabs(line.substr(equals + 1))};
}

/// The line index of the section's heading.
std::optional<std::size_t> FindSection(const Lines& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string_view> name = SectionName(lines[i]);
    if (name && SameName(*name, section)) return i;
  }
  return std::nullopt;
}

/// One past the last line of the section whose heading is at `heading`.
std::size_t SectionEnd(const Lines& lines, std::size_t heading) {
  std::size_t end = heading + 1;
  while (end < lines.size() && !SectionName(lines[end])) ++end;
  return end;
}

std::optional<std::size_t> FindKey(const Lines& lines, std::size_t heading, std::string_view key) {
  const std::size_t end = SectionEnd(lines, heading);
  for (std::size_t i = heading + 1; i < end; ++i) {
    const std::optional<KeyLine> line = SplitKeyLine(lines[i]);
    if (line && SameName(line->key, key)) return i;
  }
  return std::nullopt;
}

/// Where a new key of the section goes: after its last line that is not blank, so that blank
/// lines before the next section stay where they are.
std::size_t EndOfSectionText(const Lines& lines, std::size_t heading) {
  std::size_t end = SectionEnd(lines, heading);
  while (end > heading + 1 && TrimSpacesAndTabs(lines[end - 1]).empty()) --end;
  return end;
}

[[maybe_unused]] bool OnOneLine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

IniFile IniFile::Load(const std::filesystem::path& path) {
  return Parse(ReadFileBytes(path));
}

IniFile IniFile::Parse(std::string_view cp1250Bytes) {
  const std::string text = Cp1250ToUtf8(cp1250Bytes);
  IniFile file;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    file.lines.emplace_back(line);
    start = end + 1;
  }
  return file;
}

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
  const std::optional<std::size_t> heading = FindSection(lines, section);
  if (!heading) return std::nullopt;
  const std::optional<std::size_t> line = FindKey(lines, *heading, key);
  if (!line) return std::nullopt;
  return std::string(SplitKeyLine(lines[*line])->value);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                             int32_t fallback) const {
  const std::optional<std::string> text = ReadString(section, key);
  if (!text) return fallback;
  return ParseInteger(*text).value_or(fallback);
}

double IniFile::ReadReal(std::string_view section, std::string_view key, double fallback) const {
  const std::optional<std::string> text = ReadString(section, key);
  if (!text) return fallback;
  return ParseReal(*text, UserLocale().decimalSeparator).value_or(fallback);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  assert(OnOneLine(section) && section.find(']') == std::string_view::npos);
  assert(OnOneLine(key) && key.find('=') == std::string_view::npos && !key.starts_with('['));
  assert(OnOneLine(value));
  const std::string line = std::string(key) + "=" + std::string(value);
  const std::optional<std::size_t> heading = FindSection(lines, section);
  if (!heading) {
    lines.push_back(std::string("[").append(section).append("]"));
    lines.push_back(line);
    return;
  }
  if (const std::optional<std::size_t> existing = FindKey(lines, *heading, key)) {
    lines[*existing] = line;
    return;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(EndOfSectionText(lines, *heading)),
               line);
}

std::string IniFile::Bytes() const {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return Utf8ToCp1250(text);
}

}  // namespace antpath

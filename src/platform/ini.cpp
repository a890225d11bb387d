/*
 * Keeps an INI file as one UTF-8 text, a table of line offsets into it and an index of section
 * headings sorted by name hash. Parse builds all three. A read goes from the index to the heading,
 * then through the lines below it to the key, and splits that line only then. A write appends the
 * new line to the text and points a table entry at it, so the order of the table, not of the text,
 * is the order of the file that Bytes puts together.
 */
#include "platform/ini.h"

#include <algorithm>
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

/// The UTF-8 byte order mark; in Windows-1250 it reads "ď»ż".
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

/// FNV-1a over the name with ASCII case ignored: names that SameName equates hash alike.
uint64_t NameHash(std::string_view name) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : name)
    hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 0x100000001b3;
  return hash;
}

// Whatever follows the first ']' is ignored: "[ Main ] x" gives "Main". "[]" is a heading with an
// empty name, while "[Main" is no heading at all.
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
  // A heading may contain '=', so it is ruled out first: "[a=b]" is a section, but "[a=b" is a key
  // line with the key "[a".
  if (SectionName(line)) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{TrimSpacesAndTabs(line.substr(0, equals)),
                 TrimSpacesAndTabs(line.substr(equals + 1))};
}

[[maybe_unused]] bool OnOneLine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

/// The bytes up to the last line end among them.
std::string_view WholeLines(std::string_view bytes) {
  // Without any line end rfind gives npos, and npos + 1 wraps to 0, so nothing is kept.
  return bytes.substr(0, bytes.rfind('\n') + 1);
}

}  // namespace

IniFile IniFile::Load(const std::filesystem::path& path, size_t byteLimit) {
  // One byte more than the limit shows that the file is longer: with a limit of 100, 101 bytes
  // read mean the last line may be cut. SIZE_MAX + 1 would wrap to 0.
  const size_t readLimit = byteLimit == SIZE_MAX ? SIZE_MAX : byteLimit + 1;
  const std::string bytes = ReadFileBytes(path, readLimit);
  if (bytes.size() <= byteLimit) return Parse(bytes);
  return Parse(WholeLines(std::string_view(bytes).substr(0, byteLimit)));
}

IniFile IniFile::Parse(std::string_view cp1250Bytes) {
  IniFile file;
  if (cp1250Bytes.starts_with(kByteOrderMark)) {
    file.byteOrderMark = true;
    cp1250Bytes.remove_prefix(kByteOrderMark.size());
  }
  file.text = Cp1250ToUtf8(cp1250Bytes);
  // Line starts and sizes are stored in 32 bits.
  if (file.text.size() > UINT32_MAX) file.text.resize(UINT32_MAX);
  const std::string_view text = file.text;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::size_t size = end - start;
    if (size > 0 && text[end - 1] == '\r') --size;
    file.lines.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(size)});
    if (const std::optional<std::string_view> name = SectionName(text.substr(start, size)))
      file.headings.push_back({NameHash(*name), static_cast<uint32_t>(file.lines.size() - 1)});
    // Text that ends in a line end gets no extra empty line after it, since start then equals the
    // size and the loop stops.
    start = end + 1;
  }
  // Headings were added in line order and a stable sort keeps that order within one hash, which
  // lets FindSection meet the first of several equal names first.
  std::stable_sort(file.headings.begin(), file.headings.end(),
                   [](const Heading& a, const Heading& b) { return a.nameHash < b.nameHash; });
  return file;
}

bool IniFile::HasSection(std::string_view section) const {
  return FindSection(section).has_value();
}

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
  const std::optional<std::size_t> heading = FindSection(section);
  if (!heading) return std::nullopt;
  const std::optional<std::size_t> line = FindKey(*heading, key);
  if (!line) return std::nullopt;
  return std::string(SplitKeyLine(LineText(*line))->value);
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
  // With a comma as separator "1,5" reads as 1.5, and "1.5" gives the fallback.
  return ParseReal(*text, UserLocale().decimalSeparator).value_or(fallback);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  assert(OnOneLine(section) && section.find(']') == std::string_view::npos);
  // These characters would make the line read back differently: the key "[a" with the value "b]"
  // would form the heading "[a=b]".
  assert(OnOneLine(key) && key.find('=') == std::string_view::npos && !key.starts_with('['));
  assert(OnOneLine(value));
  const std::string line = std::string(key) + "=" + std::string(value);
  const std::optional<std::size_t> heading = FindSection(section);
  if (!heading) {
    lines.push_back(Store(std::string("[").append(section).append("]")));
    // The heading must be in the table by now, because its name is read back from there.
    IndexHeading(lines.size() - 1);
    lines.push_back(Store(line));
    return;
  }
  if (const std::optional<std::size_t> existing = FindKey(*heading, key)) {
    // The whole line is replaced, so the key takes on the spelling given here. The old bytes stay
    // in text, but no line refers to them any more.
    lines[*existing] = Store(line);
    return;
  }
  InsertLine(EndOfSectionText(*heading), line);
}

std::string IniFile::Bytes() const {
  std::string utf8;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    utf8 += LineText(i);
    utf8 += "\r\n";
  }
  std::string bytes = Utf8ToCp1250(utf8);
  // Added after the conversion, because the mark is no Windows-1250 character.
  if (byteOrderMark) bytes.insert(0, kByteOrderMark);
  return bytes;
}

std::string_view IniFile::LineText(size_t line) const {
  return std::string_view(text).substr(lines[line].start, lines[line].size);
}

/// The first heading of the name: the headings of one hash lie together, by line.
std::optional<size_t> IniFile::FindSection(std::string_view section) const {
  const uint64_t hash = NameHash(section);
  auto heading = std::lower_bound(
      headings.begin(), headings.end(), hash,
      [](const Heading& entry, uint64_t wanted) { return entry.nameHash < wanted; });
  // Different names may share a hash, so the name itself is compared too. The dereference holds
  // because only lines with a section name are indexed and WriteString never rewrites a heading.
  for (; heading != headings.end() && heading->nameHash == hash; ++heading)
    if (SameName(*SectionName(LineText(heading->line)), section)) return heading->line;
  return std::nullopt;
}

std::optional<size_t> IniFile::FindKey(size_t heading, std::string_view key) const {
  const std::size_t end = SectionEnd(heading);
  for (std::size_t i = heading + 1; i < end; ++i) {
    const std::optional<KeyLine> line = SplitKeyLine(LineText(i));
    if (line && SameName(line->key, key)) return i;
  }
  return std::nullopt;
}

size_t IniFile::SectionEnd(size_t heading) const {
  std::size_t end = heading + 1;
  while (end < lines.size() && !SectionName(LineText(end))) ++end;
  return end;
}

size_t IniFile::EndOfSectionText(size_t heading) const {
  std::size_t end = SectionEnd(heading);
  while (end > heading + 1 && TrimSpacesAndTabs(LineText(end - 1)).empty()) --end;
  return end;
}

// Appending may move the text in memory, which offsets survive but views from LineText do not.
IniFile::Line IniFile::Store(std::string_view lineText) {
  assert(text.size() + lineText.size() <= UINT32_MAX);
  const Line line{static_cast<uint32_t>(text.size()), static_cast<uint32_t>(lineText.size())};
  text += lineText;
  return line;
}

// Headings at or below the new line move down by one, which leaves the index sorted. The new line
// itself is not indexed, so it must not be a heading.
void IniFile::InsertLine(size_t at, std::string_view lineText) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Store(lineText));
  for (Heading& heading : headings)
    if (heading.line >= at) ++heading.line;
}

void IniFile::IndexHeading(size_t line) {
  const Heading entry{NameHash(*SectionName(LineText(line))), static_cast<uint32_t>(line)};
  headings.insert(std::upper_bound(headings.begin(), headings.end(), entry,
                                   [](const Heading& a, const Heading& b) {
                                     return a.nameHash < b.nameHash ||
                                            (a.nameHash == b.nameHash && a.line < b.line);
                                   }),
                  entry);
}

}  // namespace antpath

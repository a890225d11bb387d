#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace antpath {

/// An INI file in memory: sections of key=value lines, Windows-1250 on disk with CR LF line
/// ends, UTF-8 in memory. Section and key names compare case-insensitively. Writing a key
/// replaces its value in place, adds a new key at the end of its section and a new section at
/// the end of the file; nothing else of a loaded file changes. A section is found through an
/// index of the headings and a key by the lines of its section, so reading a key costs in
/// proportion to the size of its section, not of the file.
class IniFile {
 public:
  IniFile() = default;

  /// Reads the file; a missing or unreadable file gives an empty one. Lines ending in LF alone
  /// are read too; blank lines are skipped. Of a file longer than byteLimit only the lines that
  /// end within its first byteLimit bytes are read.
  static IniFile Load(const std::filesystem::path& path, size_t byteLimit = SIZE_MAX);
  /// The text of a file. A leading UTF-8 byte order mark is skipped, and written again by
  /// Bytes(). Text past the first 4 GiB of its UTF-8 form is not read.
  static IniFile Parse(std::string_view cp1250Bytes);

  /// Whether a section of the name has a heading, keys or not.
  bool HasSection(std::string_view section) const;
  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  /// An optional sign and decimal digits within the signed 32-bit range; anything else,
  /// a missing key included, gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  /// A decimal number in the user's notation, with or without exponent; anything else gives
  /// the default.
  double ReadReal(std::string_view section, std::string_view key, double fallback) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  /// The file as Windows-1250 bytes, every line ending in CR LF.
  std::string Bytes() const;

 private:
  /// A line's bytes in text, without its line end.
  struct Line {
    uint32_t start, size;
  };
  /// A section heading: the hash of its name (ASCII case ignored) and its line.
  struct Heading {
    uint64_t nameHash;
    uint32_t line;
  };

  std::string_view LineText(size_t line) const;
  std::optional<size_t> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(size_t heading, std::string_view key) const;
  size_t SectionEnd(size_t heading) const;
  /// Where a new key of the section goes: after its last line that is not blank, so that blank
  /// lines before the next section stay where they are.
  size_t EndOfSectionText(size_t heading) const;
  Line Store(std::string_view lineText);
  void InsertLine(size_t at, std::string_view lineText);
  /// Adds the heading at that line, the last of its name, to the index.
  void IndexHeading(size_t line);

  /// UTF-8: the bytes of every line, one after another; a rewritten or new line is appended.
  std::string text;
  std::vector<Line> lines;
  /// Every section heading, ordered by name hash and then by line.
  std::vector<Heading> headings;
  bool byteOrderMark = false;
};

}  // namespace antpath

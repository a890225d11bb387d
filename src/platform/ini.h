#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace antpath {

/// An INI file in memory: sections of key=value lines, Windows-1250 on disk with CR LF line
/// ends, UTF-8 in memory. Section and key names compare case-insensitively. Writing a key
/// replaces its value in place, adds a new key at the end of its section and a new section at
/// the end of the file; nothing else of a loaded file changes.
class IniFile {
 public:
  IniFile() = default;

  /// Reads the file; a missing or unreadable file gives an empty one. Lines ending in LF alone
  /// are read too; blank lines are skipped.
  static IniFile Load(const std::filesystem::path& path);
  static IniFile Parse(std::string_view cp1250Bytes);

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
  std::vector<std::string> lines;  ///< UTF-8, without line ends
};

}  // namespace antpath

/*
 * Reads a file up to a length the caller sets, refusing by its status and size on disk before its
 * contents are asked for. The length is checked again on the bytes read, since the size may be
 * unknown or change in between.
 */
#include "files/bounded_file.h"

#include <system_error>

#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/number_text.h"

namespace antpath {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const fs::path& file, const std::string& why) {
  throw AppError("Soubor nelze přečíst: " + file.string() + " (" + why + ")");
}

[[noreturn]] void RefuseLength(const fs::path& file, size_t limit) {
  Refuse(file, "je delší než " + FormatWhole(static_cast<int64_t>(limit)) + " bajtů");
}

}  // namespace

std::string ReadBoundedFile(const fs::path& file, size_t limit) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) Refuse(file, "soubor neexistuje");
  if (!fs::is_regular_file(status)) Refuse(file, "není to obyčejný soubor");
  const uintmax_t length = fs::file_size(file, error);
  if (!error && length > limit) RefuseLength(file, limit);
  // The extra byte tells a file over the limit from one that just fits: with a limit of 10,
  // getting 11 bytes means refusal.
  std::string bytes = ReadFileBytes(file, limit + 1);
  if (bytes.size() > limit) RefuseLength(file, limit);
  if (bytes.empty() && length > 0) return ReadWholeFile(file, "Soubor nelze přečíst");
  return bytes;
}

}  // namespace antpath

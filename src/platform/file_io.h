#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace antpath {

/// Whole-file access in binary mode. Every failure raises AppError with a Czech text that
/// names the file.

/// Whether anything stands at the path; a path that cannot be examined counts as free.
bool PathExists(const std::filesystem::path& path);

/// The file's bytes, at most maxBytes of them from its start, or nothing when it does not exist
/// or cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

/// Creates the file or replaces its contents.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

/// Appends at the end of the file, creating it when it is missing.
void AppendFileBytes(const std::filesystem::path& path, std::string_view bytes);

/// Writes a temporary file beside `path` and renames it onto `path`; an existing `path` is
/// replaced only by a complete file.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace antpath

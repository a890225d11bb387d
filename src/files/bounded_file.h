#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace antpath {

/// The bytes of an input file that may be hostile: raises AppError naming the file when it is
/// missing, is no regular file (a folder, a FIFO, a device), is longer than `limit` bytes or
/// cannot be read. Never reads more than limit + 1 bytes.
std::string ReadBoundedFile(const std::filesystem::path& file, size_t limit);

}  // namespace antpath

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace antpath {

/// The room a file system has left for the files of this process's user.
struct FreeSpace {
  uint64_t bytes = 0;      ///< f_bavail * f_frsize
  uint64_t blockSize = 1;  ///< bytes; every file takes whole blocks (f_frsize)
  /// New files the file system can still hold (f_favail); none where it counts no files.
  std::optional<uint64_t> files;
};

/// The free space of the file system of `path`, or of the nearest folder above it that exists
/// while `path` does not; none when the system cannot tell.
std::optional<FreeSpace> FreeSpaceAt(const std::filesystem::path& path);

/// What FreeSpaceAt asks instead of the system, for the whole process; an empty one asks the
/// system again.
using FreeSpaceQuery = std::function<std::optional<FreeSpace>(const std::filesystem::path&)>;
void SetFreeSpaceQuery(FreeSpaceQuery query);

}  // namespace antpath

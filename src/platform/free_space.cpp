/*
 * Reports the room left at a path, from statvfs or from a replacement function set for the whole
 * process. FreeSpaceAt chooses between the two on each call, under a mutex. A path that does not
 * exist yet is measured at its nearest existing parent.
 */
#include "platform/free_space.h"

#include <sys/statvfs.h>

#include <mutex>
#include <system_error>
#include <utility>

namespace antpath {

namespace {

namespace fs = std::filesystem;

std::mutex queryAccess;
FreeSpaceQuery replacedQuery;  ///< guarded by queryAccess

/// `path`, or the nearest folder above it that exists.
fs::path ExistingPlace(const fs::path& path) {
  std::error_code error;
  // Made absolute first, so that a relative path too can climb as far as the root.
  fs::path place = fs::absolute(path, error);
  while (!fs::exists(place, error) && place.has_relative_path()) place = place.parent_path();
  return place;
}

std::optional<FreeSpace> SystemFreeSpace(const fs::path& path) {
  struct statvfs system {};
  if (statvfs(ExistingPlace(path).c_str(), &system) != 0) return std::nullopt;
  FreeSpace space;
  space.blockSize = system.f_frsize;
  space.bytes = static_cast<uint64_t>(system.f_bavail) * system.f_frsize;
  if (system.f_files > 0) space.files = system.f_favail;
  return space;
}

}  // namespace

std::optional<FreeSpace> FreeSpaceAt(const fs::path& path) {
  FreeSpaceQuery query;
  {
    const std::lock_guard<std::mutex> lock(queryAccess);
    // Copied, so the query runs without the lock and may itself call SetFreeSpaceQuery.
    query = replacedQuery;
  }
  return query ? query(path) : SystemFreeSpace(path);
}

void SetFreeSpaceQuery(FreeSpaceQuery query) {
  const std::lock_guard<std::mutex> lock(queryAccess);
  replacedQuery = std::move(query);
}

}  // namespace antpath

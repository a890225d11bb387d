// Arbitrary bytes as a model file: loading never fails and always gives a yard.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "search/antarium.h"

using namespace antpath;

namespace {

/// In memory where possible: ext4 flushes a truncated file on close, which would make every
/// run wait for the disk.
std::filesystem::path ModelPath() {
  static const std::filesystem::path path =
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path()) /
      ("fuzz_model_file_" + std::to_string(getpid()) + ".txt");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFileBytes(ModelPath(), std::string_view(reinterpret_cast<const char*>(data), size));
  tAntarium colony;
  colony.LoadModelFile(ModelPath());
  if (colony.yard == nullptr || colony.yard->blockCount != colony.yard->blocks.size()) std::abort();
  return 0;
}

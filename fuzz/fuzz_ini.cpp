// Arbitrary bytes as an INI file: reading never fails, and what the reader makes of the bytes is
// stable: the file written back reads as the same file, and a key written reads back.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ini.h"

using namespace antpath;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniFile file = IniFile::Parse(bytes);
  file.ReadInteger("Prekazky", "Pocet", 1);
  file.ReadReal("0", "X_1:", 2.0);
  file.ReadString("Info", "rozmer [x]");

  const std::string written = file.Bytes();
  Require(IniFile::Parse(written).Bytes() == written);

  file.WriteString("M", "M", "7");
  file.WriteString("0", "X_1:", "2,5");
  Require(file.ReadInteger("M", "M", 0) == 7);
  Require(file.ReadString("0", "X_1:") == "2,5");
  return 0;
}

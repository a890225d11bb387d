#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace antpath {

/// 20 x 20 with two obstacles; start (1, 1) and goal (19, 19) see each other only round them.
constexpr const char* kTwoBlockModel =
    "[Info]\r\nrozmer [x]=20\r\nrozmer [y]=20\r\n[Prekazky]\r\nPocet=2\r\n"
    "[0]\r\nX_1:=4\r\nY_1:=4\r\nX_2:=8\r\nY_2:=12\r\n"
    "[1]\r\nX_1:=10\r\nY_1:=8\r\nX_2:=16\r\nY_2:=14\r\n";

/// The file's bytes; none when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace antpath

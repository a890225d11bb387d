#pragma once

#include <string>
#include <string_view>

namespace antpath {

/// The line --version prints, with the version of this build.
std::string VersionLine(std::string_view program);

/// "antpath-batch 0.1 (git abc1234)\n", without the parenthesis when `commit` is empty (a build
/// from a tree that is no git clone).
std::string VersionLine(std::string_view program, std::string_view version,
                        std::string_view commit);

}  // namespace antpath

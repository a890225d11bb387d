#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace antpath {

/// The known option an unknown one was most likely meant to be, as a suggestion in its refusal:
/// the one that `unknown` begins when it begins no other, otherwise the nearest within two
/// edits (a character inserted, removed or replaced, or two neighbours swapped), the first of
/// equally near ones; none when no option is that near.
std::optional<std::string> NearestOption(std::string_view unknown,
                                         std::span<const std::string_view> known);

/// The refusal of an unknown option `arg` (its value after `=` included), with the nearest
/// option when there is one and where the help is: "Neznámá volba: --cycle (myslíte --cycles?;
/// nápověda: --help)".
std::string UnknownOptionMessage(const std::string& arg, std::span<const std::string_view> known,
                                 const std::string& help);

}  // namespace antpath

/*
 * Builds the refusal of an unknown option together with the known name to suggest in it. A text
 * that begins exactly one known name settles the choice at once; otherwise the names are ranked by
 * edit distance. Only the part before `=` is compared, so a long value cannot spoil the match.
 */
#include "batch/option_suggestion.h"

#include <algorithm>
#include <vector>

namespace antpath {

namespace {

constexpr size_t kMaxEdits = 2;

/// The optimal string alignment distance: insertions, removals, replacements and swaps of
/// neighbours, each counting one.
size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i characters of `a` and the first j of `b`.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t replace = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, replace});
      // A swap costs one edit instead of two replacements: "--sede" is one away from "--seed".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> NearestOption(std::string_view unknown,
                                         std::span<const std::string_view> known) {
  const auto begun = [unknown](std::string_view name) { return name.starts_with(unknown); };
  // The size check keeps a bare "--", which begins every long option, out of the prefix match.
  if (unknown.size() > 2 && std::count_if(known.begin(), known.end(), begun) == 1)
    return std::string(*std::find_if(known.begin(), known.end(), begun));
  std::optional<std::string> nearest;
  // Starting at 3 with a strict comparison drops names over two edits away and keeps the first of
  // equals.
  size_t least = kMaxEdits + 1;
  for (const std::string_view name : known) {
    const size_t edits = EditDistance(unknown, name);
    if (edits < least) {
      least = edits;
      nearest = std::string(name);
    }
  }
  return nearest;
}

std::string UnknownOptionMessage(const std::string& arg, std::span<const std::string_view> known,
                                 const std::string& help) {
  const std::optional<std::string> nearest = NearestOption(arg.substr(0, arg.find('=')), known);
  return "Neznámá volba: " + arg + " (" + (nearest ? "myslíte " + *nearest + "?; " : "") +
         "nápověda: " + help + ")";
}

}  // namespace antpath

/*
 * Builds the complete trace text, then walks it again to splice one more field in before each CR
 * LF, pairing rows with optima by line index alone.
 */
#include "lab/watched_trace.h"

#include <string_view>

#include "study/outputs/csv_output.h"
#include "study/run/figures.h"
#include "study/run/run_result.h"

namespace antpath {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// `text`, lines ending in CR LF, with `tail(i)` before the end of its line i, the header's 0.
template <typename Tail>
std::string WithColumn(const std::string& text, Tail tail) {
  std::string extended;
  size_t line = 0;
  // Only text closed by CR LF is copied; a last line without it would be dropped.
  for (size_t begin = 0, end; (end = text.find(kLineEnd, begin)) != std::string::npos;
       begin = end + kLineEnd.size(), ++line)
    extended += text.substr(begin, end - begin) + "," + tail(line) + std::string(kLineEnd);
  return extended;
}

}  // namespace

std::string WatchedTraceCsv(const RunResult& result,
                            const std::vector<std::optional<double>>& optimumPerCycle) {
  const std::string trace = TraceHeader(!result.colony.empty()) + TraceRows(result);
  return WithColumn(trace, [&](size_t line) -> std::string {
    if (line == 0) return "optimum";
    const std::optional<double> optimum =
        line <= optimumPerCycle.size() ? optimumPerCycle[line - 1] : std::nullopt;
    return optimum ? ShortestText(*optimum) : "";
  });
}

}  // namespace antpath

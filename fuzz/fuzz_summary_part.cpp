// Arbitrary bytes as the one part CSV of a study that the summary joins: joining gives a study of
// at least one run or refuses with AppError, nothing else. The same bytes as the part file of a
// killed study read the same wherever they end in a whole line.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app_error.h"
#include "study/parts/study_parts.h"

using namespace antpath;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

/// The runs joined from the part, none when it is refused.
std::optional<size_t> JoinedRuns(const PartText& part) {
  try {
    const JoinedStudy study = JoinParts({part}, {});
    Require(!study.results.empty());
    return study.results.size();
  } catch (const AppError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<size_t> complete = JoinedRuns({"part.csv", text});
  const std::optional<size_t> killed = JoinedRuns({"part.csv.antpath-1.part", text});
  if (text.ends_with("\r\n")) Require(complete == killed);
  return 0;
}

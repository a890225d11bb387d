#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "study/run/run_result.h"

namespace antpath {

/// The runs of one colony and strategy, each with what it did around every change (ChangeResult).
struct ChangeGroup {
  std::string colony;  ///< empty without colonies
  uint8_t strategy = 0;
  std::vector<const std::vector<ChangeResult>*> runs;  ///< refer to the runs' results
};

/// The recovery after the changes of a study, UTF-8 lines ending in LF: a caption, then a row per
/// colony, strategy and change with the runs, the share recovered (within 1 % of the changed
/// scene's optimum before the next change or the run's end) with its 95 % Wilson interval and the
/// median of the cycles to recovery, a run that did not recover counting as never recovering
/// ("nezotaveno" when that decides the median). With two colonies or more, each later colony's
/// rows add the p-values of its runs against the first colony's of the same strategy and change:
/// Mann-Whitney of the cycles to recovery, Fisher's exact test of the shares recovered. Empty
/// when the runs had no changes.
std::string ChangeReport(const std::vector<ChangeGroup>& groups, std::string_view decimalSeparator);

}  // namespace antpath

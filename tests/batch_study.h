#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "study/study.h"

namespace antpath {

/// The study antpath-batch makes of these options, its outputs written; a failure names what the
/// study said on its error stream.
inline testing::AssertionResult RunAsTheBatch(const StudyOptions& options) {
  std::optional<CheckedStudy> checked = CheckStudy(options);
  if (!checked) return testing::AssertionFailure() << "the study's inputs are refused";
  std::string errors;
  const StudyConsole console{.out = [](std::string_view) {},
                             .err = [&errors](std::string_view text) { errors += text; }};
  if (!RunStudy(options, std::move(*checked), console))
    return testing::AssertionFailure() << errors;
  return testing::AssertionSuccess();
}

}  // namespace antpath

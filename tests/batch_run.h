#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"

namespace antpath {

/// What antpath-batch said and returned.
struct Outcome {
  int status;
  std::string out, err;
};

/// antpath-batch with the arguments after the program name, in this process.
inline Outcome RunCaptured(const std::vector<std::string>& args) {
  Outcome outcome;
  const StudyConsole console{
      .out = [&outcome](std::string_view text) { outcome.out += text; },
      .err = [&outcome](std::string_view text) { outcome.err += text; },
  };
  outcome.status = RunBatch(args, console);
  return outcome;
}

}  // namespace antpath

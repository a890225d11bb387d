#pragma once

#include <string>
#include <vector>

#include "seams.h"

namespace antpath {

/// The calling thread's message boxes as a list of their texts, in the order shown, for as long
/// as it lives; questions and error boxes keep their defaults.
class RecordedMessages {
 public:
  RecordedMessages()
      : boxes({.message = [this](const std::string& text) { shown.push_back(text); },
               .question = {},
               .error = {}}) {}

  std::vector<std::string> shown;

 private:
  const ScopedDialogs boxes;
};

}  // namespace antpath

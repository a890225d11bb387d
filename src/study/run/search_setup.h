#pragma once

#include <string>

#include "inputs/search_inputs.h"
#include "study/run/study_options.h"

namespace antpath {

/// The search panel's inputs for one strategy of the study, holding the options' texts. A
/// criterion is ticked when its option was given; the limit field of one that was not, and the
/// hidden maximum path length, keep the panel's starting text "1".
SearchInputs InputsFor(const StudyOptions& options, const std::string& strategy);

}  // namespace antpath

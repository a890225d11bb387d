#pragma once

#include <string>

#include "batch/options.h"
#include "inputs/search_inputs.h"

namespace antpath {

/// The search panel's inputs for one strategy of the study, holding the options' texts. A
/// criterion is ticked when its option was given; the limit field of one that was not, and the
/// hidden maximum path length, keep the panel's starting text "1".
SearchInputs InputsFor(const BatchOptions& options, const std::string& strategy);

}  // namespace antpath

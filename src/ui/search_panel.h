#pragma once

#include <string>

namespace antpath {

struct ColonyOutcome;

/// The result of a finished run as Label1 shows it: "Cesta nalezena. " with the length of the
/// best walk, its steps and the time in lines below, or "Cesta nenalezena.".
std::string ResultText(const ColonyOutcome& outcome);

/// Destroys the ants, the obstacles from the last, the nodes from the first, the yard and the
/// antarium of Colony, in that order; Colony is then empty.
void DisposeColony();

}  // namespace antpath

/*
 * Records a check's decision: messages pile up in the order shown, and a refusal is never taken
 * back here.
 */
#include "inputs/validation.h"

#include "platform/dialogs.h"

namespace antpath {

void Validation::Show(const std::string& message) {
  ShowMessage(message);
  shown.push_back(message);
}

void Validation::Refuse(const std::string& message) {
  Show(message);
  accepted = false;
}

void Validation::RefuseSilently() {
  accepted = false;
}

}  // namespace antpath

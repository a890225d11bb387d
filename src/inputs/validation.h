#pragma once

#include <string>
#include <vector>

namespace antpath {

/// What a check of the inputs decided: accepted, refused with a message, or refused silently,
/// where the caller says why if anyone is to know. A check shows each message (ShowMessage)
/// the moment it finds the fault, as the window's boxes need; the result keeps the messages
/// too, in the order shown. An accepted result may hold a message: a warning that let the
/// action go on.
class Validation {
 public:
  /// Accepted, nothing shown.
  Validation() = default;

  /// Shows the message and keeps it; the decision stays as it is.
  void Show(const std::string& message);
  /// Shows the message, keeps it and refuses.
  void Refuse(const std::string& message);
  void RefuseSilently();

  bool Accepted() const { return accepted; }
  explicit operator bool() const { return accepted; }
  /// Refused without a message shown.
  bool RefusedSilently() const { return !accepted && shown.empty(); }
  const std::vector<std::string>& Shown() const { return shown; }

 private:
  bool accepted = true;
  std::vector<std::string> shown;
};

}  // namespace antpath

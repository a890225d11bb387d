#pragma once

#include <functional>
#include <string>

namespace antpath {

/// Modal boxes. The window installs Qt message boxes; tests and the batch runner install their
/// own. The default handler writes to standard error and answers No.
struct DialogHandler {
  std::function<void(const std::string&)> message;   ///< box with OK
  std::function<bool(const std::string&)> question;  ///< Yes / No, true for Yes
  std::function<void(const std::string&)> error;     ///< error box
};

/// Installs a handler for the calling thread; an empty member restores its default.
void SetDialogHandler(DialogHandler handler);
void ShowMessage(const std::string& text);
bool AskYesNo(const std::string& text);
void ShowError(const std::string& text);

}  // namespace antpath

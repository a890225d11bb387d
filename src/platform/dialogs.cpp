#include "platform/dialogs.h"

#include <cstdio>
#include <utility>

namespace antpath {

namespace {

// Without a window nobody can answer: every text goes to standard error and a question is
// answered No, so that nothing irreversible happens unasked.
void WriteToStandardError(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
}

bool AnswerNo(const std::string& text) {
  WriteToStandardError(text);
  return false;
}

DialogHandler WithDefaults(DialogHandler handler) {
  if (!handler.message) handler.message = WriteToStandardError;
  if (!handler.question) handler.question = AnswerNo;
  if (!handler.error) handler.error = WriteToStandardError;
  return handler;
}

DialogHandler& CurrentHandler() {
  thread_local DialogHandler current = WithDefaults({});
  return current;
}

}  // namespace

void SetDialogHandler(DialogHandler handler) {
  CurrentHandler() = WithDefaults(std::move(handler));
}

void ShowMessage(const std::string& text) {
  CurrentHandler().message(text);
}

bool AskYesNo(const std::string& text) {
  return CurrentHandler().question(text);
}

void ShowError(const std::string& text) {
  CurrentHandler().error(text);
}

}  // namespace antpath

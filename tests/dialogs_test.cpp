/*
 * Checks that message, question and error texts reach the handler a ScopedDialogs object installs
 * on the current thread. A Recorder supplies callbacks that store each text, and the tests compare
 * those stored lists with what was shown. The cases cover a full handler, one with two members
 * emptied, and two threads each holding a handler of its own.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "seams.h"

namespace antpath {

namespace {

struct Recorder {
  std::vector<std::string> messages, questions, errors;
  bool answer = true;

  // The callbacks capture `this`, so the recorder has to outlive the installed handler; each test
  // declares it before the ScopedDialogs that uses it.
  DialogHandler Handler() {
    return {[this](const std::string& text) { messages.push_back(text); },
            [this](const std::string& text) {
              questions.push_back(text);
              return answer;
            },
            [this](const std::string& text) { errors.push_back(text); }};
  }
};

TEST(Dialogs, RouteEveryBoxToTheInstalledHandler) {
  Recorder recorder;
  {
    const ScopedDialogs boxes(recorder.Handler());
    ShowMessage("Graf byl úspěšně uložen");
    EXPECT_TRUE(AskYesNo("Spustit hledání?"));
    ShowError("Chyba");
  }
  EXPECT_EQ(recorder.messages, std::vector<std::string>{"Graf byl úspěšně uložen"});
  EXPECT_EQ(recorder.questions, std::vector<std::string>{"Spustit hledání?"});
  EXPECT_EQ(recorder.errors, std::vector<std::string>{"Chyba"});
}

// Without a window nobody answers: the text goes to standard error and the answer is No.
TEST(Dialogs, EmptyMembersFallBackToStandardErrorAndNo) {
  Recorder recorder;
  DialogHandler onlyMessages = recorder.Handler();
  onlyMessages.question = nullptr;
  onlyMessages.error = nullptr;
  const ScopedDialogs boxes(onlyMessages);
  testing::internal::CaptureStderr();
  // The recorder would answer true, so a false result here can only come from the fallback.
  const bool answer = AskYesNo("Smazat?");
  ShowError("Chyba");
  const std::string written = testing::internal::GetCapturedStderr();
  ShowMessage("OK");
  EXPECT_FALSE(answer);
  EXPECT_EQ(written, "Smazat?\nChyba\n");
  EXPECT_EQ(recorder.messages, std::vector<std::string>{"OK"});
}

// Runs of the batch runner show their boxes on threads of their own.
TEST(Dialogs, HandlerBelongsToTheThreadThatInstalledIt) {
  Recorder mine;
  const ScopedDialogs boxes(mine.Handler());
  Recorder other;
  // The join comes before any reading of `other.messages`, so the two threads never touch a
  // recorder at the same time.
  std::thread([&] {
    const ScopedDialogs otherBoxes(other.Handler());
    ShowMessage("other");
  }).join();
  ShowMessage("mine");
  EXPECT_EQ(mine.messages, std::vector<std::string>{"mine"});
  EXPECT_EQ(other.messages, std::vector<std::string>{"other"});
}

}  // namespace

}  // namespace antpath

#pragma once

#include <functional>
#include <string>

namespace antpath {

/// An edit field as the reading routines see it: the text it holds when read, and the keyboard
/// focus it takes when its value is refused. The window adapts its edit controls (ui/input.h);
/// the batch runner passes fixed texts, which have no focus to take.
class InputField {
 public:
  explicit InputField(std::string text);
  InputField(std::function<std::string()> text, std::function<void()> focus);

  std::string Text() const;
  /// Gives the field the keyboard focus when it can take it.
  void Focus() const;

 private:
  std::function<std::string()> text;
  std::function<void()> focus;  ///< empty for a fixed text
};

}  // namespace antpath

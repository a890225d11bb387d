/*
 * Holds a field as callbacks: its text is fetched anew at each Text() call, and a fixed text
 * leaves focus empty, so Focus() does nothing.
 */
#include "inputs/input_field.h"

#include <utility>

namespace antpath {

InputField::InputField(std::string text) : text([fixed = std::move(text)] { return fixed; }) {}

InputField::InputField(std::function<std::string()> text, std::function<void()> focus)
    : text(std::move(text)), focus(std::move(focus)) {}

std::string InputField::Text() const {
  return text();
}

void InputField::Focus() const {
  if (focus) focus();
}

}  // namespace antpath

/*
 * Lets Qt line edits use the input functions written for InputField: each function wraps its edits
 * and hands them to the overload of the same name.
 */
#include "ui/input.h"

#include <QLineEdit>
#include <string>

namespace antpath {

// Both functions keep the pointer and ask the edit when called, so they see its current text, and
// the edit must outlive the field.
InputField EditField(QLineEdit* edit) {
  return InputField([edit] { return edit->text().toStdString(); },
                    [edit] {
                      // isVisible and isEnabled also hold for the panels that contain the field.
                      if (edit->isVisible() && edit->isEnabled())
                        edit->setFocus(Qt::OtherFocusReason);
                    });
}

}  // namespace antpath

using antpath::EditField;

float ReadRealEdit(QLineEdit* edit) {
  // The argument is an InputField, which selects the other overload, not this one again.
  return ReadRealEdit(EditField(edit));
}

uint16_t ReadIntEdit(QLineEdit* edit) {
  return ReadIntEdit(EditField(edit));
}

antpath::Validation ValidModelSize(QLineEdit* x, QLineEdit* y) {
  return ValidModelSize(EditField(x), EditField(y));
}

antpath::Validation ValidRealEdits(QLineEdit* a, QLineEdit* b) {
  return ValidRealEdits(EditField(a), EditField(b));
}

antpath::Validation ValidBlock(const tYard& yard, QLineEdit* positionX, QLineEdit* positionY,
                               QLineEdit* sizeX, QLineEdit* sizeY) {
  return ValidBlock(yard, EditField(positionX), EditField(positionY), EditField(sizeX),
                    EditField(sizeY));
}

#pragma once

#include <cstdint>

#include "inputs/input_field.h"
#include "inputs/read_edit.h"
#include "inputs/validation.h"
#include "inputs/validators.h"

class QLineEdit;
class tYard;

namespace antpath {

/// The edit control as the reading routines see it: its text as it stands when read, and the
/// keyboard focus, which it takes only when it and the panels that hold it are shown and
/// enabled. The control must outlive the field.
InputField EditField(QLineEdit* edit);

}  // namespace antpath

/// The reading routines of inputs/read_edit.h on the window's edit controls.
float ReadRealEdit(QLineEdit* edit);
uint16_t ReadIntEdit(QLineEdit* edit);

/// The model workflow's checks of inputs/validators.h on the window's edit controls.
antpath::Validation ValidModelSize(QLineEdit* x, QLineEdit* y);
antpath::Validation ValidRealEdits(QLineEdit* a, QLineEdit* b);
antpath::Validation ValidBlock(const tYard& yard, QLineEdit* positionX, QLineEdit* positionY,
                               QLineEdit* sizeX, QLineEdit* sizeY);

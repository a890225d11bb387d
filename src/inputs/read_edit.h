#pragma once

#include <cstdint>

#include "inputs/input_field.h"

/// The field's real number in the user's notation, rounded to the nearest float; 0 when it is
/// empty. Blanks and control characters around the number do not count. Text that is no
/// number, or a number beyond the float range, gives the field the focus and raises AppError
/// "'text' není reálné číslo" with the text as it stands in the field.
float ReadRealEdit(const antpath::InputField& field);
/// The field's whole number (signed 32-bit range) modulo 65536; 0 when it is empty. Text that
/// is no number gives the field the focus and raises AppError "'text' není celé číslo".
uint16_t ReadIntEdit(const antpath::InputField& field);

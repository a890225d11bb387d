#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Number texts in the user's notation (UserLocale).

/// 15 significant digits: fixed form for decimal exponents -3..15, else d.dddE-n; every float
/// reads back as the same float.
std::string FormatGeneral(float value);

/// At most `precision` significant digits and `decimals` decimals, grouped thousands and exactly
/// `decimals` decimals; exponent form (E with at least `decimals` digits) when the integer part
/// has more than `precision` digits.
std::string FormatGrouped(float value, int precision, int decimals);

namespace antpath {

/// A whole number in plain decimal, without grouping, in every notation.
std::string FormatWhole(int64_t value);

/// A real number in the given notation: optional sign, digits with at most one decimal
/// separator, optional exponent (E or e, optional sign, digits). No blanks; anything else fails.
std::optional<double> ParseReal(std::string_view text, std::string_view decimalSeparator);
/// The same notation rounded once to the nearest float; beyond the float range it fails.
std::optional<float> ParseFloat(std::string_view text, std::string_view decimalSeparator);

/// A whole number: optional sign and decimal digits within the signed 32-bit range.
std::optional<int32_t> ParseInteger(std::string_view text);

}  // namespace antpath

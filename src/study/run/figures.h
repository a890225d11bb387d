#pragma once

#include <string>
#include <string_view>

namespace antpath {

/// Number texts of the batch's own outputs, independent of the C locale. The CSV files always
/// use a point; the table and the plot pass the user's decimal separator.

/// The shortest text that reads back as the same float, for example 141.42136.
std::string ShortestText(float value);
/// The shortest text that reads back as the same double.
std::string ShortestText(double value);
/// Fixed notation with exactly `decimals` decimals, rounded to nearest, -0 written as 0.
std::string FixedText(double value, int decimals, std::string_view decimalSeparator = ".");

}  // namespace antpath

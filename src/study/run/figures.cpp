/*
 * Turns numbers into text through std::to_chars, which ignores the locale, so a separator other
 * than the point is put in afterwards.
 */
#include "study/run/figures.h"

#include <array>
#include <charconv>

namespace antpath {

namespace {

template <typename Real>
std::string Shortest(Real value) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), end);
}

}  // namespace

std::string ShortestText(float value) {
  return Shortest(value);
}

std::string ShortestText(double value) {
  return Shortest(value);
}

std::string FixedText(double value, int decimals, std::string_view decimalSeparator) {
  std::array<char, 400> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  std::string text(buffer.data(), end);
  // A minus before nothing but zeros is dropped: -0.004 with two decimals comes out as -0.00 and
  // becomes 0.00, while -0.01 keeps its sign.
  if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
  const size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
  return text;
}

}  // namespace antpath

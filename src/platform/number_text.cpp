#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/locale.h"

namespace {

/// A finite number as 0.d1d2d3... x 10^exponent: `digits` has no leading or trailing zeros and
/// is empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

void DropTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

/// The exact decimal expansion of a float. No float has more than 112 significant digits, so 120
/// digits after the first one are always exact.
Decimal ExactDecimal(float value) {
  std::array<char, 160> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                    std::fabs(static_cast<double>(value)), std::chars_format::scientific, 120);
  assert(error == std::errc());
  const std::string_view text(buffer.data(), end);  // "d.ddd...e+XX"
  const std::size_t e = text.find('e');
  Decimal result;
  result.negative = std::signbit(value);
  result.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  int power = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), power);
  result.exponent = power + 1;
  DropTrailingZeros(result.digits);
  if (result.digits.empty()) result.exponent = 0;
  return result;
}

/// Keeps the first `keep` digits (none when keep <= 0), rounding halves away from zero.
Decimal RoundToDigits(Decimal number, int keep) {
  if (keep >= static_cast<int>(number.digits.size())) return number;
  const bool roundUp = keep >= 0 && number.digits[static_cast<std::size_t>(keep)] >= '5';
  number.digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
  if (roundUp) {
    std::size_t i = number.digits.size();
    while (i > 0 && number.digits[i - 1] == '9') number.digits[--i] = '0';
    if (i == 0) {
      number.digits.insert(number.digits.begin(), '1');
      ++number.exponent;
    } else {
      ++number.digits[i - 1];
    }
  }
  DropTrailingZeros(number.digits);
  if (number.digits.empty()) number.exponent = 0;
  return number;
}

/// A rounded zero carries no minus sign.
std::string SignOf(const Decimal& number) {
  return number.negative && !number.digits.empty() ? "-" : "";
}

/// d1[.d2d3...]E[-]power, the power with at least `minPowerDigits` digits.
std::string ExponentForm(const Decimal& number, int minPowerDigits) {
  const std::string& separator = antpath::UserLocale().decimalSeparator;
  std::string text = SignOf(number) + number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += separator + number.digits.substr(1);
  const int power = number.exponent - 1;
  std::string powerDigits = std::to_string(std::abs(power));
  if (static_cast<int>(powerDigits.size()) < minPowerDigits)
    powerDigits.insert(0, static_cast<std::size_t>(minPowerDigits) - powerDigits.size(), '0');
  return text + "E" + (power < 0 ? "-" : "") + powerDigits;
}

/// The digits before the decimal point ("0" when there are none) and after it, without padding.
std::pair<std::string, std::string> SplitAtPoint(const Decimal& number) {
  if (number.exponent <= 0)
    return {"0", std::string(static_cast<std::size_t>(-number.exponent), '0') + number.digits};
  const auto integerLength = static_cast<std::size_t>(number.exponent);
  std::string integer = number.digits.substr(0, integerLength);
  integer.resize(integerLength, '0');
  return {integer, number.digits.size() > integerLength ? number.digits.substr(integerLength) : ""};
}

std::string GroupThousands(const std::string& integer, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) text += separator;
    text += integer[i];
  }
  return text;
}

/// Infinities and NaN as the user sees them; they never read back as numbers.
std::optional<std::string> NonFiniteText(float value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return std::nullopt;
}

}  // namespace

std::string FormatGeneral(float value) {
  if (auto text = NonFiniteText(value)) return *text;
  const Decimal number = RoundToDigits(ExactDecimal(value), 15);
  if (number.digits.empty()) return "0";
  if (number.exponent < -3 || number.exponent > 15) return ExponentForm(number, 1);
  const auto [integer, fraction] = SplitAtPoint(number);
  return SignOf(number) + integer +
         (fraction.empty() ? "" : antpath::UserLocale().decimalSeparator + fraction);
}

std::string FormatGrouped(float value, int precision, int decimals) {
  assert(precision > 0 && decimals >= 0);
  if (auto text = NonFiniteText(value)) return *text;
  const Decimal exact = ExactDecimal(value);
  const Decimal number = RoundToDigits(exact, std::min(precision, exact.exponent + decimals));
  if (number.exponent > precision) return ExponentForm(number, decimals);
  auto [integer, fraction] = SplitAtPoint(number);
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  const antpath::NumberLocale& locale = antpath::UserLocale();
  std::string text = SignOf(number) + GroupThousands(integer, locale.thousandsSeparator);
  if (decimals > 0) text += locale.decimalSeparator + fraction;
  return text;
}

namespace {

/// Reads a run of decimal digits at the front of `text` and removes it from `text`.
std::string_view TakeDigits(std::string_view& text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] >= '0' && text[length] <= '9') ++length;
  const std::string_view digits = text.substr(0, length);
  text.remove_prefix(length);
  return digits;
}

bool TakeSign(std::string_view& text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return negative;
}

/// Whether integer.fraction x 10^exponent is below 1: a number outside the range of a double
/// then lost its range at the small end. `exponent` is a digit string that may be very long.
bool BelowOne(std::string_view integer, std::string_view fraction, bool exponentNegative,
              std::string_view exponent) {
  // The value without its exponent lies in [10^(magnitude - 1), 10^magnitude).
  const std::size_t firstInteger = integer.find_first_not_of('0');
  const long long magnitude =
      firstInteger != std::string_view::npos
          ? static_cast<long long>(integer.size() - firstInteger)
          : -static_cast<long long>(std::min(fraction.find_first_not_of('0'), fraction.size()));
  long long power = 0;
  const auto [end, error] =
      std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
  if (error == std::errc::result_out_of_range) return exponentNegative;
  return exponentNegative ? magnitude <= power : power <= -magnitude;
}

}  // namespace

namespace {

/// The number read straight into Real, so it is rounded once to the nearest Real.
template <typename Real>
std::optional<Real> ParseRealAs(std::string_view text, std::string_view decimalSeparator) {
  assert(!decimalSeparator.empty());
  const bool negative = TakeSign(text);
  const std::string_view integer = TakeDigits(text);
  std::string_view fraction;
  if (text.substr(0, decimalSeparator.size()) == decimalSeparator) {
    text.remove_prefix(decimalSeparator.size());
    fraction = TakeDigits(text);
  }
  if (integer.empty() && fraction.empty()) return std::nullopt;
  bool exponentNegative = false;
  std::string_view exponent;
  if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
    text.remove_prefix(1);
    exponentNegative = TakeSign(text);
    exponent = TakeDigits(text);
    if (exponent.empty()) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;

  std::string plain = std::string(negative ? "-" : "") +
                      (integer.empty() ? "0" : std::string(integer)) + "." +
                      (fraction.empty() ? "0" : std::string(fraction));
  if (!exponent.empty())
    plain += std::string("e") + (exponentNegative ? "-" : "") + std::string(exponent);
  Real value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small for Real reads as zero; too large is no number at all.
    if (!BelowOne(integer, fraction, exponentNegative, exponent)) return std::nullopt;
    return negative ? -Real(0) : Real(0);
  }
  assert(error == std::errc() && end == plain.data() + plain.size());
  return value;
}

}  // namespace

namespace antpath {

std::string FormatWhole(int64_t value) {
  return std::to_string(value);
}

std::optional<double> ParseReal(std::string_view text, std::string_view decimalSeparator) {
  return ParseRealAs<double>(text, decimalSeparator);
}

std::optional<float> ParseFloat(std::string_view text, std::string_view decimalSeparator) {
  return ParseRealAs<float>(text, decimalSeparator);
}

std::optional<int32_t> ParseInteger(std::string_view text) {
  const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
  const std::string_view digits = text.substr(hasSign ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  // from_chars takes a minus but no plus.
  const std::string_view number = text.front() == '+' ? digits : text;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

}  // namespace antpath

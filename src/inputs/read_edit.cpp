#include "inputs/read_edit.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/app_error.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "platform/text.h"

using namespace antpath;

namespace {

/// Gives the field the focus and raises AppError: the field's text in quotes, then `what`.
[[noreturn]] void RaiseNotANumber(const InputField& field, const char* what) {
  field.Focus();
  // Appended piece by piece: GCC 12 misreads "literal" + std::string&& under -O2 (-Wrestrict).
  std::string message = "'";
  message += field.Text();
  message += "' ";
  message += what;
  throw AppError(message);
}

}  // namespace

float ReadRealEdit(const InputField& field) {
  const std::string text = field.Text();
  const std::string_view trimmed = TrimBlanksAndControls(text);
  if (trimmed.empty()) return 0;
  const std::optional<float> value = ParseFloat(trimmed, UserLocale().decimalSeparator);
  if (!value) RaiseNotANumber(field, "není reálné číslo");
  return *value;
}

uint16_t ReadIntEdit(const InputField& field) {
  const std::string text = field.Text();
  const std::string_view trimmed = TrimBlanksAndControls(text);
  if (trimmed.empty()) return 0;
  const std::optional<int32_t> value = ParseInteger(trimmed);
  if (!value) RaiseNotANumber(field, "není celé číslo");
  return static_cast<uint16_t>(static_cast<uint32_t>(*value));  // modulo 65536
}

#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace antpath {

/// A case's description as a name for a parameterised test: letters and digits kept, every run
/// of anything else one underscore.
inline std::string CaseName(std::string_view description) {
  std::string name;
  for (const char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

/// Names each row of a parameterised test by its `name` field.
struct ByCaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace antpath

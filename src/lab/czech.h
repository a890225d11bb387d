#pragma once

#include <QString>

namespace antpath {

/// A text of the lab, UTF-8 in the source, as Qt shows it.
inline QString Czech(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace antpath

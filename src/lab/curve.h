#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace antpath {

/// One curve of a plot: a value per cycle, cycle 1 first, none where it has none yet; and
/// optionally a band round it, the same length, such as the interquartile range of many runs.
struct Curve {
  QString label;
  QColor color;
  std::vector<std::optional<double>> values;
  std::vector<std::optional<double>> low, high;  ///< empty: no band
};

}  // namespace antpath

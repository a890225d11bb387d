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

/// A change to a run marked across a plot: a line at the first cycle made after it, and what
/// changed, such as "+ překážka" or "alfa 2,5".
struct CurveMark {
  int cycle;
  QString label;
  bool operator==(const CurveMark&) const = default;
};

}  // namespace antpath

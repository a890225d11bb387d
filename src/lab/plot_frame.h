#pragma once

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace antpath {

/// What a plot's y axis shows of a best length.
enum class YScale {
  Length,  ///< the length itself, linear
  GapLog,  ///< the gap to the optimum in percent, on a logarithmic axis
};

/// The smallest gap a logarithmic axis shows, in percent: a gap below it, the optimum itself
/// included, sits at it, and the axis labels it "≤ 0,01 %". A hundredth of a percent is below
/// what a colony's best length differs by from the optimum on any scene the lab draws.
constexpr double kGapFloorPercent = 0.01;

/// A stretch of one axis, in that axis' own units.
struct AxisRange {
  double low = 0, high = 1;
  double Span() const { return high - low; }
  bool operator==(const AxisRange&) const = default;
};

/// `shown` narrowed by `factor` (below 1 zooms in) round `at`, so that `at` keeps its place;
/// moved back inside `whole` where it would leave it. None when it would cover all of `whole`.
std::optional<AxisRange> ZoomedAround(AxisRange shown, double at, double factor, AxisRange whole);

/// One line across an axis: where it sits, in the axis' units, and its label.
struct AxisTick {
  double at;
  QString label;
};

/// The pixel mapping of a plot: the cycle along x, the best length along y in the scale's units
/// (the length, or the base-10 logarithm of the gap in percent).
struct PlotFrame {
  QRectF box;
  AxisRange cycles;
  AxisRange y;
  YScale scale = YScale::Length;
  double optimum = 1;  ///< what the gap is measured from; used by YScale::GapLog only

  /// The y axis' value of a best length.
  double YOf(double length) const;
  QPointF At(double cycle, double length) const;
  /// The cycle at pixel column `x` and the y axis' value at pixel row `y`.
  double CycleAt(double x) const;
  double YAt(double y) const;

  /// Round numbers along each axis, about one per `spacing` pixels.
  std::vector<AxisTick> CycleTicks(double spacing) const;
  std::vector<AxisTick> YTicks(double spacing) const;
};

}  // namespace antpath

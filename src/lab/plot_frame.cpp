/*
 * Maps a plot's cycles and best lengths to pixels and back, and chooses the numbers along its
 * axes. YOf first brings a length into the y axis' units, so the rest of the mapping is linear on
 * either scale. The mapping divides by the spans of both axes, which must therefore not be zero.
 */
#include "lab/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "study/statistics/statistics.h"

namespace antpath {

namespace {

/// A round step for about `count` axis numbers over `span`: 1, 2 or 5 times a power of 10.
double RoundStep(double span, int count) {
  // A span of 0 would have no finite logarithm, hence the least span. A span of 37 for 5 numbers
  // gives 7.4, which 1, 2 and 5 miss, so the step is 10.
  const double raw = std::max(span, 1e-9) / std::max(count, 1);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= raw) return factor * power;
  return 10 * power;
}

QString Number(double value) {
  return QString::number(value, 'g', 6);
}

QString Percent(double value) {
  return QString::number(value, 'g', 3).replace('.', ',') + QString::fromUtf8(" %");
}

std::vector<AxisTick> LinearTicks(AxisRange range, int count) {
  std::vector<AxisTick> ticks;
  const double step = RoundStep(range.Span(), count);
  for (double at = std::ceil(range.low / step) * step; at <= range.high + 1e-9; at += step)
    ticks.push_back({at, Number(at)});
  return ticks;
}

/// The mantissas of the gaps labelled in each decade: the more decades, the fewer.
std::vector<double> Mantissas(double decades) {
  if (decades > 2) return {1};
  if (decades > 0.7) return {1, 2, 5};
  return {1, 1.5, 2, 3, 4, 5, 6, 7, 8, 9};
}

std::vector<AxisTick> GapTicks(AxisRange range) {
  std::vector<AxisTick> ticks;
  const double floor = std::log10(kGapFloorPercent);
  for (double decade = std::floor(range.low); decade <= range.high; ++decade)
    for (const double mantissa : Mantissas(range.Span())) {
      const double at = decade + std::log10(mantissa);
      // The first decade may begin below the axis, so its early mantissas can fall outside. From
      // 0.2 to 1.1 the labels are 2, 5 and 10 %.
      if (at < range.low - 1e-9 || at > range.high + 1e-9 || at < floor - 1e-9) continue;
      const bool atFloor = std::abs(at - floor) < 1e-9;
      ticks.push_back(
          {at, (atFloor ? QString::fromUtf8("≤ ") : QString()) + Percent(std::pow(10.0, at))});
    }
  return ticks;
}

}  // namespace

std::optional<AxisRange> ZoomedAround(AxisRange shown, double at, double factor, AxisRange whole) {
  AxisRange zoomed{at - (at - shown.low) * factor, at + (shown.high - at) * factor};
  if (zoomed.Span() >= whole.Span()) return std::nullopt;
  // The zoomed stretch is shorter than the whole, so it can stick out at one end only and one
  // shift mends it: -4 to 46 in 1 to 100 becomes 1 to 51.
  const double shift =
      std::max(whole.low - zoomed.low, 0.0) - std::max(zoomed.high - whole.high, 0.0);
  zoomed.low += shift;
  zoomed.high += shift;
  return zoomed;
}

double PlotFrame::YOf(double length) const {
  if (scale == YScale::Length) return length;
  // A gap of zero has no logarithm; it is raised to the floor, 0.01 %, which sits at -2.
  return std::log10(std::max(GapPercent(length, optimum), kGapFloorPercent));
}

QPointF PlotFrame::At(double cycle, double length) const {
  return {box.left() + (cycle - cycles.low) / cycles.Span() * box.width(),
          box.bottom() - (YOf(length) - y.low) / y.Span() * box.height()};
}

double PlotFrame::CycleAt(double x) const {
  return cycles.low + (x - box.left()) / box.width() * cycles.Span();
}

double PlotFrame::YAt(double row) const {
  return y.low + (box.bottom() - row) / box.height() * y.Span();
}

std::vector<AxisTick> PlotFrame::CycleTicks(double spacing) const {
  std::vector<AxisTick> ticks;
  for (AxisTick& tick : LinearTicks(cycles, static_cast<int>(box.width() / spacing)))
    if (tick.at >= 1) ticks.push_back(std::move(tick));
  return ticks;
}

std::vector<AxisTick> PlotFrame::YTicks(double spacing) const {
  if (scale == YScale::GapLog) return GapTicks(y);
  return LinearTicks(y, std::max(2, static_cast<int>(box.height() / spacing)));
}

}  // namespace antpath

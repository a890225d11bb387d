// The plots' axes: the gap to the optimum on a logarithmic axis with its floor, and a zoom that
// keeps the value under the cursor in place.

#include "lab/plot_frame.h"

#include <gtest/gtest.h>

#include <optional>

namespace antpath {
namespace {

/// 300 pixels tall from 0,01 % (row 300) to 10 % (row 0): a decade every 100 rows.
PlotFrame GapFrame() {
  PlotFrame frame;
  frame.box = QRectF(0, 0, 100, 300);
  frame.cycles = {1, 101};
  frame.y = {-2, 1};
  frame.scale = YScale::GapLog;
  frame.optimum = 200;
  return frame;
}

struct RowCase {
  const char* name;
  double length;  ///< above the optimum 200
  double row;
};

const RowCase kRows[] = {
    {"10 % at the top", 220, 0},
    {"1 % a decade below", 202, 100},
    {"0,1 % another decade below", 200.2, 200},
    {"0,01 % on the floor", 200.02, 300},
    {"the optimum itself on the floor", 200, 300},
    {"0,001 % floored", 200.002, 300},
};

TEST(PlotFrameGap, IsLogarithmicDownToItsFloor) {
  const PlotFrame frame = GapFrame();
  for (const RowCase& c : kRows) EXPECT_NEAR(frame.At(1, c.length).y(), c.row, 1e-9) << c.name;
  EXPECT_NEAR(frame.YAt(100), 0, 1e-9) << "row 100 is a gap of 10^0 %";
}

TEST(PlotFrameGap, LabelsTheFloorAsAtMost) {
  std::vector<QString> labels;
  for (const AxisTick& tick : GapFrame().YTicks(40)) labels.push_back(tick.label);
  const std::vector<QString> expected = {QString::fromUtf8("≤ 0,01 %"), "0,1 %", "1 %", "10 %"};
  EXPECT_EQ(labels, expected);
}

struct ZoomCase {
  const char* name;
  AxisRange shown;
  double at, factor;
  std::optional<AxisRange> zoomed;
};

const AxisRange kWhole{1, 101};

const ZoomCase kZooms[] = {
    // Cycle 21 is a fifth of the way along; a span of 100 becomes 80, a fifth of it below 21.
    {"in round a fifth of the way", kWhole, 21, 0.8, AxisRange{5, 85}},
    {"in round the middle", kWhole, 51, 0.5, AxisRange{26, 76}},
    {"out of a zoom", {41, 61}, 51, 2, AxisRange{31, 71}},
    {"out past the end moves back inside", {61, 101}, 91, 2, AxisRange{21, 101}},
    {"out to all of it", {41, 61}, 51, 5, std::nullopt},
};

TEST(PlotFrameZoom, KeepsTheValueUnderTheCursorInPlace) {
  for (const ZoomCase& c : kZooms)
    EXPECT_EQ(ZoomedAround(c.shown, c.at, c.factor, kWhole), c.zoomed) << c.name;
}

}  // namespace
}  // namespace antpath

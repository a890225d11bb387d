/*
 * Draws curves of path length over cycles onto a canvas with fixed margins, and encodes pictures
 * as PNG in memory. Control runs from the data to the pixels: the value ranges give the tick
 * steps, the steps widen the length range, and both ranges fix the one mapping through which grid,
 * marks, curves and optimum are placed. The canvas carries pen, brush and font from one drawing
 * helper to the next, so each helper sets the pen colour it needs and puts a widened pen back to
 * 1. Later drawing covers earlier drawing, which makes the order of calls part of the result.
 */
#include "study/pictures/plot.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "platform/app_error.h"
#include "platform/number_text.h"
#include "render/canvas.h"
#include "study/run/figures.h"

namespace antpath {

namespace {

// The plot area in pixels; the margins hold the title, the numbers and the axis captions.
constexpr int kLeft = 72, kRight = kPlotWidth - 20, kTop = 56, kBottom = kPlotHeight - 52;
constexpr int kFontPixels = 13, kTitlePixels = 16;
constexpr int kTickLength = 5;
constexpr int kDashOn = 8, kDashOff = 5;  // pixels of the optimum's dashes and gaps
// In pixels: the height of one legend row and the length of its line sample. 26 is two periods of
// the 8 on, 5 off dash pattern, so a dashed sample shows two whole dashes.
constexpr int kLegendRow = 18, kLegendLine = 26;

const QColor kAxis(0, 0, 0);
const QColor kGrid(220, 220, 220);
const QColor kLegendFrame(128, 128, 128);
const QColor kWhite(255, 255, 255);
// Told apart also in a grey print: they differ in lightness too.
const QColor kCurveColours[] = {QColor(0, 90, 200),  QColor(220, 40, 30),  QColor(40, 150, 50),
                                QColor(240, 150, 0), QColor(140, 60, 170), QColor(0, 170, 190)};

struct Range {
  double low, high;
};

/// 1, 2 or 5 times a power of ten, giving about `count` steps over the span.
double TickStep(double span, int count) {
  // The raw step is split into a power of ten and a residue from 1 up to 10, and the residue is
  // rounded to 1, 2, 5 or 10. A span of 44 in 6 steps gives 7.33, power 1, factor 10, so the step
  // is 10. The span must be above zero, as its logarithm is taken.
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double residue = raw / power;
  const double factor = residue < 1.5 ? 1 : residue < 3 ? 2 : residue < 7 ? 5 : 10;
  return factor * power;
}

// Multiples of `step` within the range, ends included. Each tick is computed from a whole k, so
// rounding errors do not add up, and the tolerance of a billionth of a step keeps a tick that
// falls on an end of the range.
std::vector<double> Ticks(Range range, double step) {
  std::vector<double> ticks;
  for (double k = std::ceil(range.low / step - 1e-9); k * step <= range.high + step * 1e-9; ++k)
    ticks.push_back(k * step);
  return ticks;
}

/// Decimals that tell the ticks of this step apart.
int DecimalsFor(double step) {
  // A step of 0.05 has the logarithm -1.3, floored to -2, hence 2 decimals; a step of 20 gives -1,
  // raised to 0. The 1e-9 keeps a power of ten such as 0.1 from slipping to the next lower whole
  // number when its logarithm comes out slightly small.
  return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

// Counts entries without a value too, so a curve that has not begun yet still stretches the cycle
// axis.
size_t LongestSeries(const std::vector<PlotSeries>& series) {
  size_t longest = 0;
  for (const PlotSeries& s : series) longest = std::max(longest, s.values.size());
  return longest;
}

/// The lengths shown: every value and the optimum, widened a little and out to whole steps.
Range LengthRange(const std::vector<PlotSeries>& series, std::optional<double> optimum) {
  double low = INFINITY, high = -INFINITY;
  const auto take = [&](double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  };
  for (const PlotSeries& s : series)
    for (const std::optional<double>& value : s.values)
      if (value) take(*value);
  if (optimum) take(*optimum);
  // Still the starting infinities: there was neither a value nor an optimum, and any range of
  // nonzero height will do for the axis.
  if (low > high) return {0, 1};
  // 5 % of the spread, but at least 1 % of the highest value's size, taken as 1 or more. Values
  // from 100 to 140 get a margin of 2; values all equal to 50 get 0.5, which keeps the range from
  // being empty and PlotArea::Row from dividing by zero.
  const double margin = std::max((high - low) * 0.05, std::max(std::abs(high), 1.0) * 0.01);
  return {low - margin, high + margin};
}

// Widens outwards to multiples of `step`, so the first and the last tick lie on the edges of the
// plot area: 98 to 142 with step 10 becomes 90 to 150.
Range Rounded(Range range, double step) {
  return {std::floor(range.low / step) * step, std::ceil(range.high / step) * step};
}

// Maps cycles and lengths linearly to pixels. Both ranges must have high above low, since their
// spans are divisors. Nothing is clamped: a value outside its range lands outside the plot area.
class PlotArea {
 public:
  PlotArea(Range cycles, Range lengths) : cycles(cycles), lengths(lengths) {}

  int Column(double cycle) const {
    return kLeft + static_cast<int>(std::lround((cycle - cycles.low) / (cycles.high - cycles.low) *
                                                (kRight - kLeft)));
  }
  int Row(double length) const {
    // Pixel rows grow downwards, so the length is subtracted from the bottom: on a range of 90 to
    // 150, the length 120 lies 196 pixels above row 448, at row 252.
    return kBottom - static_cast<int>(std::lround((length - lengths.low) /
                                                  (lengths.high - lengths.low) * (kBottom - kTop)));
  }

 private:
  Range cycles, lengths;
};

// Builds its own font instead of asking the canvas, so `pixels` must be the height the text is
// then drawn with.
int TextWidth(const Canvas& canvas, const std::string& text, int pixels) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::NoAntialias);
  return QFontMetrics(font, &canvas.Picture()).horizontalAdvance(QString::fromStdString(text));
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void DrawCycleAxis(Canvas& canvas, const PlotArea& area, Range cycles, double step) {
  for (const double tick : Ticks(cycles, step)) {
    const int x = area.Column(tick);
    canvas.SetPenColor(kGrid);
    Line(canvas, x, kTop, x, kBottom);
    canvas.SetPenColor(kAxis);
    Line(canvas, x, kBottom, x, kBottom + kTickLength);
    // No decimals are needed, as ConvergencePlot keeps the cycle step at 1 or more.
    const std::string text = FixedText(tick, 0);
    canvas.TextOut(x - TextWidth(canvas, text, kFontPixels) / 2, kBottom + 8, text);
  }
  const std::string caption = "cyklus";
  canvas.TextOut((kLeft + kRight - TextWidth(canvas, caption, kFontPixels)) / 2, kBottom + 28,
                 caption);
}

void DrawLengthAxis(Canvas& canvas, const PlotArea& area, Range lengths, double step,
                    std::string_view separator) {
  for (const double tick : Ticks(lengths, step)) {
    const int y = area.Row(tick);
    canvas.SetPenColor(kGrid);
    Line(canvas, kLeft, y, kRight, y);
    canvas.SetPenColor(kAxis);
    Line(canvas, kLeft - kTickLength, y, kLeft, y);
    const std::string text = FixedText(tick, DecimalsFor(step), separator);
    // The text ends 8 pixels left of the axis whatever its width, so the numbers are aligned on
    // the right.
    canvas.TextOut(kLeft - 8 - TextWidth(canvas, text, kFontPixels), y - kFontPixels / 2 - 2, text);
  }
  canvas.TextOut(8, kTop - 24, "délka cesty");
}

void DrawCurve(Canvas& canvas, const PlotArea& area,
               const std::vector<std::optional<double>>& values, QColor colour) {
  canvas.SetPenColor(colour);
  canvas.SetPenWidth(2);
  bool drawing = false;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!values[i]) {
      // A missing value lifts the pen: the next value starts a new piece instead of being joined
      // across the gap.
      drawing = false;
      continue;
    }
    // Entry 0 belongs to cycle 1; column 0 of the axis is the state before the first cycle and
    // holds no curve point.
    const int x = area.Column(static_cast<double>(i + 1)), y = area.Row(*values[i]);
    if (drawing)
      canvas.LineTo(x, y);
    else
      canvas.MoveTo(x, y);
    drawing = true;
  }
  canvas.SetPenWidth(1);
}

void DrawDashed(Canvas& canvas, int x1, int x2, int y) {
  canvas.SetPenColor(kAxis);
  canvas.SetPenWidth(2);
  for (int x = x1; x <= x2; x += kDashOn + kDashOff)
    Line(canvas, x, y, std::min(x + kDashOn, x2), y);
  canvas.SetPenWidth(1);
}

enum class Sample { kLine, kDashes, kNone };

struct LegendEntry {
  std::string label;
  Sample sample = Sample::kLine;
  QColor colour;  ///< of the line or the dashes
};

// The rows below are (448 - 8 - 64 - 10) / 18, rounded down to 20.
constexpr int kLegendTop = kTop + 8, kLegendPadding = 10;
/// Rows of the legend that fit inside the plot area.
constexpr int kLegendRows = (kBottom - 8 - kLegendTop - kLegendPadding) / kLegendRow;

void DrawMark(Canvas& canvas, const PlotArea& area, const PlotMark& mark) {
  // Marks do not widen the cycle axis, which follows the longest series alone.
  const int x = area.Column(mark.cycle);
  canvas.SetPenColor(kLegendFrame);
  for (int y = kTop; y <= kBottom; y += kDashOn + kDashOff)
    Line(canvas, x, y, x, std::min(y + kDashOn, kBottom));
  canvas.TextOut(x + 4, kTop + 2, mark.label);
}

/// The curves' entries that fit beside the optimum's, and a row naming how many more there are.
std::vector<LegendEntry> Fitting(std::vector<LegendEntry> curves,
                                 std::optional<LegendEntry> optimum) {
  const size_t rows = kLegendRows - (optimum ? 1 : 0);
  if (curves.size() > rows) {
    // One row is given up for the text that counts the rest. With 25 curves and an optimum there
    // are 19 rows: 18 curves stay, the row names 7 more, and the optimum takes the 20th.
    const size_t more = curves.size() - (rows - 1);
    curves.resize(rows - 1);
    curves.push_back(
        {"… a dalších " + FormatGrouped(static_cast<float>(more), 9, 0), Sample::kNone, kWhite});
  }
  if (optimum) curves.push_back(*optimum);
  return curves;
}

void DrawLegend(Canvas& canvas, const std::vector<LegendEntry>& entries) {
  int widest = 0;
  for (const LegendEntry& entry : entries)
    widest = std::max(widest, TextWidth(canvas, entry.label, kFontPixels));
  // The 24 pixels are 8 before the sample, 8 between it and the text, and 8 after the widest text.
  const int width = kLegendLine + widest + 24;
  const int height = static_cast<int>(entries.size()) * kLegendRow + kLegendPadding;
  const int x = kRight - width - 8, y = kLegendTop;
  canvas.SetPenColor(kLegendFrame);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(x, y, x + width, y + height);
  canvas.SetBrushClear();
  for (size_t i = 0; i < entries.size(); ++i) {
    const int row = y + 5 + static_cast<int>(i) * kLegendRow;
    const int middle = row + kLegendRow / 2;
    if (entries[i].sample == Sample::kLine) {
      canvas.SetPenColor(entries[i].colour);
      canvas.SetPenWidth(2);
      Line(canvas, x + 8, middle, x + 8 + kLegendLine, middle);
      canvas.SetPenWidth(1);
    } else if (entries[i].sample == Sample::kDashes) {
      DrawDashed(canvas, x + 8, x + 8 + kLegendLine, middle);
    }
    canvas.TextOut(x + kLegendLine + 16, row + 1, entries[i].label);
  }
}

}  // namespace

QImage ConvergencePlot(const std::vector<PlotSeries>& series, std::optional<double> optimum,
                       std::string_view decimalSeparator, const std::vector<PlotMark>& marks) {
  Canvas canvas(kPlotWidth, kPlotHeight);
  canvas.SetBrushClear();
  canvas.SetFontColor(kAxis);

  // At least 2 cycles, so that the axis has a width even when there are no series or they are
  // empty.
  const Range cycles = {0, static_cast<double>(std::max<size_t>(LongestSeries(series), 2))};
  const double cycleStep = std::max(1.0, TickStep(cycles.high - cycles.low, 8));
  const Range widened = LengthRange(series, optimum);
  // The step comes from the range before rounding; Rounded then needs that step to move the ends
  // out.
  const double lengthStep = TickStep(widened.high - widened.low, 6);
  const Range lengths = Rounded(widened, lengthStep);
  const PlotArea area(cycles, lengths);

  canvas.SetFontHeight(kTitlePixels);
  canvas.TextOut(kLeft, 10, "Medián nejlepší délky cesty po cyklech");
  canvas.SetFontHeight(kFontPixels);
  DrawCycleAxis(canvas, area, cycles, cycleStep);
  DrawLengthAxis(canvas, area, lengths, lengthStep, decimalSeparator);

  for (const PlotMark& mark : marks) DrawMark(canvas, area, mark);
  std::vector<LegendEntry> curves;
  for (size_t i = 0; i < series.size(); ++i) {
    // The colours repeat from the seventh series on.
    const QColor colour = kCurveColours[i % std::size(kCurveColours)];
    DrawCurve(canvas, area, series[i].values, colour);
    curves.push_back({series[i].label, Sample::kLine, colour});
  }
  std::optional<LegendEntry> optimumEntry;
  if (optimum) {
    DrawDashed(canvas, kLeft, kRight, area.Row(*optimum));
    optimumEntry = {"optimum " + FixedText(*optimum, 3, decimalSeparator), Sample::kDashes, kAxis};
  }
  // The axes come after the curves and the dashes, which would otherwise cover them, and the
  // legend comes last because its white box must hide what runs beneath it.
  canvas.SetPenColor(kAxis);
  Line(canvas, kLeft, kTop, kLeft, kBottom);
  Line(canvas, kLeft, kBottom, kRight, kBottom);
  DrawLegend(canvas, Fitting(std::move(curves), optimumEntry));
  return canvas.Picture();
}

std::string PngBytes(const QImage& picture, const std::filesystem::path& file) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG"))
    throw AppError("Obrázek nelze uložit jako PNG: " + file.string());
  // The size is passed along because PNG data contains zero bytes, at which a plain C string would
  // end.
  return std::string(png.constData(), static_cast<size_t>(png.size()));
}

}  // namespace antpath

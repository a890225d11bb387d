#pragma once

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace antpath {

/// One curve: a value per cycle, cycle 1 first; none where the curve has no value yet.
struct PlotSeries {
  std::string label;
  std::vector<std::optional<double>> values;
};

constexpr int kPlotWidth = 800, kPlotHeight = 500;  // pixels

/// A cycle the plot marks, with a short text: a change of the runs' world.
struct PlotMark {
  double cycle = 0;  ///< the change is made once this many cycles are over
  std::string label;
};

/// The convergence plot, kPlotWidth x kPlotHeight: a title, the cycle along x and the length
/// along y with numbers at round values, a grid, one coloured curve per series, the optimum as
/// a dashed black line, and a legend in the upper right corner inside the plot area: the curves
/// that fit, a row with the number of the others in the user's grouping, and the optimum. Each
/// mark is a dashed grey line across the plot area at its cycle, its text beside the line's top.
QImage ConvergencePlot(const std::vector<PlotSeries>& series, std::optional<double> optimum,
                       std::string_view decimalSeparator, const std::vector<PlotMark>& marks = {});

/// The bytes of the picture as PNG; raises AppError naming `file`, where they were to go, when
/// it cannot be encoded.
std::string PngBytes(const QImage& picture, const std::filesystem::path& file);

}  // namespace antpath

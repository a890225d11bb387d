// The peak memory of an animation written as a study writes it, against its number of frames: a
// child process encodes N frames into the animation's picture output (its hidden temporary file,
// then its name), and its peak resident set is read by wait4 when it ends. The frames are the
// frame size given (width x three quarters of it), a moving pattern of the frames' colours with
// noise, which giflib packs to about a fifth of a byte a pixel.
//
//   gif_memory_bench                        1 000 and 20 000 frames of 160 x 120
//   gif_memory_bench --frames=65535         the frames given
//   gif_memory_bench --width=900            frames of 900 x 675
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench_arguments.h"
#include "bench_runner.h"
#include "study/outputs/picture_output.h"
#include "study/pictures/gif_animation.h"
#include "study/pictures/watch_frame.h"

using namespace antpath;

namespace {

namespace fs = std::filesystem;

/// Frame `f` of the pattern: bands of the palette that move by a pixel a frame, one pixel in
/// eight another colour.
void DrawFrame(QImage& frame, const std::vector<QRgb>& colours, uint32_t f) {
  uint32_t noise = f * 2654435761u;
  for (int y = 0; y < frame.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
    for (int x = 0; x < frame.width(); ++x) {
      noise = noise * 1664525u + 1013904223u;
      const uint32_t band = (static_cast<uint32_t>(x + y) + f) / 16;
      row[x] = colours[((noise >> 29) == 0 ? noise >> 8 : band) % colours.size()];
    }
  }
}

/// Writes the animation and ends the process; its exit status says whether it was written.
[[noreturn]] void WriteAnimation(const fs::path& file, int frames, int width) {
  int status = 0;
  try {
    const std::vector<QRgb> colours = FrameColours();
    QImage frame(width, width * 3 / 4, QImage::Format_RGB32);
    PictureOutput gif(file);
    gif.PrepareWritten([&](const ByteSink& sink) {
      GifAnimation animation(frame.size(), GifPalette(colours), sink);
      for (int f = 0; f < frames; ++f) {
        DrawFrame(frame, colours, static_cast<uint32_t>(f));
        animation.Add(frame, 10);
      }
      animation.Finish();
    });
    gif.Commit();
  } catch (const std::exception&) {
    status = 1;
  }
  _exit(status);
}

void BM_AnimationPeakMemory(benchmark::State& state) {
  const auto frames = static_cast<int>(state.range(0)), width = static_cast<int>(state.range(1));
  const fs::path folder = fs::temp_directory_path() / ("antpath-gif-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "run.gif";
  long peakKiB = 0;
  for (auto _ : state) {
    const pid_t child = fork();
    if (child == 0) WriteAnimation(file, frames, width);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("not written");
    peakKiB = usage.ru_maxrss;
  }
  std::error_code ignored;
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
  state.counters["gif_MiB"] = static_cast<double>(fs::file_size(file, ignored)) / (1 << 20);
  fs::remove_all(folder, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int64_t> frames = antpath::TakeValues(argc, argv, "frames", {1'000, 20'000});
  const std::vector<int64_t> widths = antpath::TakeValues(argc, argv, "width", {160});
  for (const int64_t width : widths)
    for (const int64_t count : frames)
      benchmark::RegisterBenchmark("BM_AnimationPeakMemory", BM_AnimationPeakMemory)
          ->Args({count, width})
          ->Iterations(1)
          ->Unit(benchmark::kSecond);
  return antpath::RunBenchmarks(argc, argv);
}

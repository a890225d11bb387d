#include "study/run_animation.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "case_name.h"
#include "platform/file_io.h"
#include "seams.h"
#include "search/yard.h"
#include "study/colony_option.h"
#include "study/gif_animation.h"
#include "study/search_setup.h"
#include "study/study.h"
#include "study/study_options.h"
#include "study/study_run.h"
#include "study/watch_frame.h"
#include "study/watched_run.h"
#include "wide_scene.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// giflib's decoder over GIF bytes in memory.
class DecodedGif {
 public:
  explicit DecodedGif(const std::string& bytes) : bytes(bytes) {
    int error = 0;
    gif = DGifOpen(this, Read, &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) ADD_FAILURE() << "the GIF does not decode";
  }
  ~DecodedGif() { DGifCloseFile(gif, nullptr); }

  int Frames() const { return gif == nullptr ? 0 : gif->ImageCount; }
  QSize Size() const { return gif == nullptr ? QSize() : QSize(gif->SWidth, gif->SHeight); }
  /// The delay of frame `i` in hundredths of a second.
  int Delay(int i) const {
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    return control.DelayTime;
  }
  QColor Pixel(int frame, int x, int y) const {
    const SavedImage& image = gif->SavedImages[frame];
    const GifColorType colour =
        gif->SColorMap->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
    return QColor(colour.Red, colour.Green, colour.Blue);
  }

 private:
  static int Read(GifFileType* file, GifByteType* into, int length) {
    auto* self = static_cast<DecodedGif*>(file->UserData);
    const size_t taken = std::min(static_cast<size_t>(length), self->bytes.size() - self->read);
    std::memcpy(into, self->bytes.data() + self->read, taken);
    self->read += taken;
    return static_cast<int>(taken);
  }

  const std::string& bytes;
  size_t read = 0;
  GifFileType* gif = nullptr;
};

/// The loop count of a GIF's NETSCAPE2.0 application extension, 0 for ever; none without it, when
/// the GIF plays once. The extension: 21 FF 0B "NETSCAPE2.0", the sub-block 03 01 and the count,
/// low byte first.
std::optional<int> LoopCount(const std::string& gif) {
  const std::string extension = std::string("\x21\xFF\x0B", 3) + "NETSCAPE2.0\x03\x01";
  const size_t at = gif.find(extension);
  if (at == std::string::npos || at + extension.size() + 2 > gif.size()) return std::nullopt;
  const auto byte = [&](size_t i) {
    return static_cast<unsigned char>(gif[at + extension.size() + i]);
  };
  return byte(0) | byte(1) << 8;
}

/// Runs on the wide model.
class RunAnimation : public testing::Test {
 protected:
  std::unique_ptr<tYard> model = WideModel();
  PreparedStudy study{*model, {WideInputs()}, Visibility::kRectangle, BackdropDrawing::kOnRequest};
};

struct EveryCase {
  const char* name;
  uint16_t every;
  int frames;  ///< of 30 cycles: after each multiple of `every` below 30, and after cycle 30
};

const EveryCase kEvery[] = {
    {"a frame per cycle", 1, 30},
    {"every 7 cycles and the last", 7, 5},
    {"every 10 cycles, the last one of them", 10, 3},
    {"fewer cycles than the step", 50, 1},
};

class RunAnimationEvery : public RunAnimation, public testing::WithParamInterface<EveryCase> {};

TEST_P(RunAnimationEvery, DecodesWithAFrameForEachStep) {
  WatchedRun run(study, 0, nullptr, 11);
  const std::string gif = antpath::RunAnimation(run, GetParam().every, ",");
  ASSERT_TRUE(run.Over());
  const DecodedGif decoded(gif);
  EXPECT_EQ(decoded.Frames(), GetParam().frames);
  EXPECT_EQ(decoded.Size(), AnimationSize(*model));
  EXPECT_EQ(decoded.Delay(0), GetParam().frames == 1 ? 300 : 10);
  EXPECT_EQ(decoded.Delay(decoded.Frames() - 1), 300);
}

INSTANTIATE_TEST_SUITE_P(Steps, RunAnimationEvery, testing::ValuesIn(kEvery), ByCaseName());

TEST_F(RunAnimation, KeepsTheFramesColours) {
  WatchedRun run(study, 0, nullptr, 11);
  const QSize size = AnimationSize(*model);
  WatchFrames frames(run, size, ",");
  for (int i = 0; i < 12; ++i) run.Step();
  const QImage frame = frames.Draw().convertToFormat(QImage::Format_RGB32);
  GifAnimation animation(size, GifPalette(FrameColours()));
  animation.Add(frame, 10);
  const std::string gif = animation.Finish();
  const DecodedGif decoded(gif);
  ASSERT_EQ(decoded.Frames(), 1);
  // Every colour of the map and the ants is in the palette; what lies between the scale's steps
  // and the edges of the letters moves to a near one.
  int exact = 0, far = 0;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QColor want = frame.pixelColor(x, y), got = decoded.Pixel(0, x, y);
      const int d = std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                    std::abs(want.blue() - got.blue());
      exact += d == 0;
      far += d > 24;
    }
  const int pixels = size.width() * size.height();
  EXPECT_GT(exact, pixels * 95 / 100);
  EXPECT_LT(far, pixels / 1000);
}

// antpath-batch --animation: the first colony's median run of the first strategy, replayed from
// its seed, a frame every 4 of its 30 cycles and after the last.
TEST_F(RunAnimation, OfAStudyIsItsMedianRunReplayed) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path here = folder.path().toStdString();
  const ScopedLocale point{{".", ",", "d.M.yyyy"}};
  const ScopedProgramFolder programFolder{here};
  std::ofstream(here / "model.txt", std::ios::binary) << kWideModelFile;
  StudyOptions options = WideStudy();
  options.modelFile = here / "model.txt";
  options.strategies = {"3", "1"};
  options.runs = 5;
  options.seed = 20;
  options.colonies = {ParseColony("shortest"), ParseColony("rule")};
  options.animation = here / "median.gif";
  options.animationEvery = 4;
  options.out = here / "out";
  options.csv = here / "study.csv";
  std::optional<CheckedStudy> checked = CheckStudy(options);
  ASSERT_TRUE(checked);
  std::string errors;
  ASSERT_TRUE(RunStudy(options, std::move(*checked),
                       {[](std::string_view) {}, [&](std::string_view e) { errors += e; }}))
      << errors;
  const std::string bytes = ReadFileBytes(*options.animation);
  const DecodedGif decoded(bytes);
  EXPECT_EQ(decoded.Frames(), 8);
  EXPECT_EQ(decoded.Size(), AnimationSize(*model));
  EXPECT_EQ(LoopCount(bytes), 0) << "played for ever";
}

TEST(GifPalette, TakesEachColourToTheNearestOfThePalette) {
  const GifPalette palette({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(200, 0, 0), qRgb(0, 0, 200)});
  EXPECT_EQ(palette.IndexOf(qRgb(255, 255, 255)), 0);
  EXPECT_EQ(palette.IndexOf(qRgb(10, 10, 10)), 1);
  EXPECT_EQ(palette.IndexOf(qRgb(180, 30, 20)), 2);
  EXPECT_EQ(palette.IndexOf(qRgb(20, 20, 230)), 3);
  EXPECT_EQ(palette.IndexOf(qRgb(230, 220, 240)), 0);
}

}  // namespace

}  // namespace antpath

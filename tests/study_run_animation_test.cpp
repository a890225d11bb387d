#include "study/pictures/run_animation.h"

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
#include <string_view>
#include <utility>
#include <vector>

#include "case_name.h"
#include "decoded_gif.h"
#include "platform/file_io.h"
#include "seams.h"
#include "search/yard.h"
#include "study/run/colony_option.h"
#include "study/pictures/gif_animation.h"
#include "study/run/search_setup.h"
#include "study/study.h"
#include "study/run/study_options.h"
#include "study/run/study_run.h"
#include "study/pictures/watch_frame.h"
#include "study/run/watched_run.h"
#include "wide_scene.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

/// The GIF of `run` from where it stands, every `every` cycles, its bytes kept whole.
std::string AnimationOf(WatchedRun& run, uint16_t every) {
  std::string gif;
  antpath::RunAnimation(run, every, ",", [&gif](std::string_view piece) { gif += piece; });
  return gif;
}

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
  // Declared before the study that is built from it, so it is constructed first and destroyed
  // last.
  std::unique_ptr<tYard> model = WideModel();
  PreparedStudy study{*model, {WideInputs()}, Visibility::kRectangle, BackdropDrawing::kOnRequest};
};

struct EveryCase {
  const char* name;
  uint16_t every;
  int frames;  ///< of 30 cycles: after each multiple of `every` below 30, and after cycle 30
};

// For a step of 7 the frames follow cycles 7, 14, 21, 28 and 30, which makes 5. For 10 they follow
// 10, 20 and 30, the last cycle not being drawn twice. A step of 50 is never reached, which leaves
// the closing frame alone.
const EveryCase kEvery[] = {
    {"a frame per cycle", 1, 30},
    {"every 7 cycles and the last", 7, 5},
    {"every 10 cycles, the last one of them", 10, 3},
    {"fewer cycles than the step", 50, 1},
};

class RunAnimationEvery : public RunAnimation, public testing::WithParamInterface<EveryCase> {};

TEST_P(RunAnimationEvery, DecodesWithAFrameForEachStep) {
  WatchedRun run(study, 0, nullptr, 11);
  const std::string gif = AnimationOf(run, GetParam().every);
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
  std::string gif;
  GifAnimation animation(size, GifPalette(FrameColours()),
                         [&gif](std::string_view piece) { gif += piece; });
  animation.Add(frame, 10);
  animation.Finish();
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

/// FNV-1a of 64 bits.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
  return hash;
}

/// Frames of `size` whose pixels follow a fixed generator: most of them outside the palette.
std::vector<QImage> ScrambledFrames(QSize size, int count) {
  std::vector<QImage> frames;
  uint32_t state = 12345;
  for (int f = 0; f < count; ++f) {
    QImage frame(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        state = state * 1664525u + 1013904223u;
        frame.setPixel(x, y, qRgb(state >> 24, (state >> 16) & 255, (x * 7 + y * 3 + f) & 255));
      }
    frames.push_back(frame);
  }
  return frames;
}

// The GIF's bytes are those the encoder gave when it kept the whole GIF in memory (their FNV-1a
// taken then), handed on while it encodes: in pieces of at least kGifPieceBytes before the last,
// none much larger, so that it holds about one piece however many frames it has.
TEST(GifAnimation, HandsOnTheBytesItAlwaysEncodedPieceByPiece) {
  struct Case {
    const char* name;
    QSize size;
    int frames;
    size_t bytes;
    uint64_t fnv1a;
    size_t piecesBeforeFinish;
  };
  const Case cases[] = {
      {"small frames, the GIF in its last piece", {37, 23}, 3, 3446, 0x65ab3eaa463ed2aa, 0},
      {"large frames, a piece every 64 KiB", {300, 200}, 4, 234595, 0x1268aa997af684df, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> pieces;
    GifAnimation animation(c.size, GifPalette(FrameColours()),
                           [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    uint16_t delay = 10;
    for (const QImage& frame : ScrambledFrames(c.size, c.frames)) animation.Add(frame, delay += 7);
    EXPECT_EQ(pieces.size(), c.piecesBeforeFinish);
    animation.Finish();
    std::string gif;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i + 1 < pieces.size()) {
        EXPECT_GE(pieces[i].size(), kGifPieceBytes);
      }
      // A line of pixels is at most 12 bits a pixel and a byte for each block of 255.
      EXPECT_LT(pieces[i].size(), kGifPieceBytes + 2 * static_cast<size_t>(c.size.width()));
      gif += pieces[i];
    }
    EXPECT_EQ(gif.size(), c.bytes);
    EXPECT_EQ(Fnv1a(gif), c.fnv1a);
  }
}

// The inputs lie off the palette except the first. For example (180, 30, 20) differs from the red
// entry by 20, 30 and 20, far less than from black, white or blue, so index 2 is expected.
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

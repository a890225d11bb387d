#include "files/jpeg.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "jpeg_decode.h"
#include "platform/app_error.h"

namespace antpath {

namespace {

/// One marker segment of a JPEG header: the byte after 0xFF and the bytes after the length.
struct Segment {
  uint8_t marker;
  std::string body;
};

/// The segments from the start of the file up to the first scan.
std::vector<Segment> HeaderSegments(const std::string& jpeg) {
  std::vector<Segment> segments;
  std::size_t at = 2;  // after SOI
  while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
    const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
    const std::size_t length =
        static_cast<uint8_t>(jpeg[at + 2]) * 256u + static_cast<uint8_t>(jpeg[at + 3]);
    segments.push_back({marker, jpeg.substr(at + 4, length - 2)});
    if (marker == 0xDA) break;  // SOS: entropy-coded data follows
    at += 2 + length;
  }
  return segments;
}

std::optional<Segment> FirstSegment(const std::string& jpeg, uint8_t marker) {
  for (const Segment& segment : HeaderSegments(jpeg))
    if (segment.marker == marker) return segment;
  return std::nullopt;
}

/// Four colour blocks of 40 x 30 pixels on white, wide enough that JPEG blurs only their rims.
QImage FourBlocks() {
  QImage picture(120, 90, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const struct {
    int x, y;
    QColor color;
  } blocks[] = {
      {0, 0, Qt::red}, {40, 0, QColor(34, 139, 34)}, {0, 40, Qt::blue}, {80, 48, Qt::black}};
  for (const auto& block : blocks)
    for (int y = block.y; y < block.y + 32; ++y)
      for (int x = block.x; x < block.x + 40; ++x) picture.setPixelColor(x, y, block.color);
  return picture;
}

void ExpectNear(QColor actual, QColor expected, const char* where) {
  constexpr int kTolerance = 12;  // per channel; quality 90 keeps flat areas this close
  EXPECT_NEAR(actual.red(), expected.red(), kTolerance) << where;
  EXPECT_NEAR(actual.green(), expected.green(), kTolerance) << where;
  EXPECT_NEAR(actual.blue(), expected.blue(), kTolerance) << where;
}

TEST(EncodeJpeg, DecodesToThePictureWithinJpegTolerance) {
  const QImage decoded = DecodeJpeg(EncodeJpeg(FourBlocks()));
  ASSERT_FALSE(decoded.isNull());
  EXPECT_EQ(decoded.width(), 120);
  EXPECT_EQ(decoded.height(), 90);
  const struct {
    const char* name;
    int x, y;
    QColor color;
  } probes[] = {
      {"red block", 20, 16, Qt::red},       {"forest-green block", 60, 16, QColor(34, 139, 34)},
      {"blue block", 20, 56, Qt::blue},     {"black block", 100, 64, Qt::black},
      {"white ground", 100, 20, Qt::white}, {"white corner", 60, 85, Qt::white},
  };
  for (const auto& probe : probes)
    ExpectNear(decoded.pixelColor(probe.x, probe.y), probe.color, probe.name);
}

TEST(EncodeJpeg, IsABaselineFileOfThreeComponentsAtQuality90) {
  const std::string jpeg = EncodeJpeg(FourBlocks());
  ASSERT_GE(jpeg.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(jpeg[1]), 0xD8);

  const auto frame = FirstSegment(jpeg, 0xC0);  // SOF0: baseline sequential
  ASSERT_TRUE(frame.has_value());
  EXPECT_FALSE(FirstSegment(jpeg, 0xC2).has_value()) << "progressive frame";
  // precision, height, width, components
  ASSERT_GE(frame->body.size(), 6u);
  EXPECT_EQ(static_cast<uint8_t>(frame->body[0]), 8);
  EXPECT_EQ(static_cast<uint8_t>(frame->body[1]) * 256 + static_cast<uint8_t>(frame->body[2]), 90);
  EXPECT_EQ(static_cast<uint8_t>(frame->body[3]) * 256 + static_cast<uint8_t>(frame->body[4]), 120);
  EXPECT_EQ(static_cast<uint8_t>(frame->body[5]), 3);

  // The first table is the luminance one; its DC entry, 16 in the standard table, scales to
  // 16 * 20 % = 3 at quality 90, in 8-bit entries for baseline compatibility.
  const auto tables = FirstSegment(jpeg, 0xDB);
  ASSERT_TRUE(tables.has_value());
  ASSERT_GE(tables->body.size(), 65u);
  EXPECT_EQ(static_cast<uint8_t>(tables->body[0]), 0x00) << "8-bit table number 0";
  EXPECT_EQ(static_cast<uint8_t>(tables->body[1]), 3);
}

TEST(EncodeJpeg, KeepsTheSizeOfTheWindowPicture) {
  QImage picture(680, 649, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const QImage decoded = DecodeJpeg(EncodeJpeg(picture));
  EXPECT_EQ(decoded.size(), QSize(680, 649));
}

/// The picture converted by Qt to 24-bit RGB and compressed as EncodeJpeg compresses it.
std::string ReferenceJpeg(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = static_cast<JDIMENSION>(rgb.width());
  compressor.image_height = static_cast<JDIMENSION>(rgb.height());
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, 90, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  while (compressor.next_scanline < compressor.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(compressor.next_scanline)));
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// The encoder takes the rows apart itself: the file is the one of Qt's conversion, byte for byte.
TEST(EncodeJpeg, IsTheFileOfThePictureConvertedToRgbBytes) {
  QImage picture(680, 649, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
  EXPECT_EQ(EncodeJpeg(picture), ReferenceJpeg(picture));
  EXPECT_EQ(EncodeJpeg(FourBlocks()), ReferenceJpeg(FourBlocks()));
  const QImage argb = FourBlocks().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(EncodeJpeg(argb), ReferenceJpeg(argb)) << "another format of the same pixels";
}

TEST(EncodeJpeg, AnEmptyPictureRaisesAppErrorInsteadOfEndingTheProgram) {
  EXPECT_THROW(EncodeJpeg(QImage()), AppError);
  // The encoder stays usable after a failure.
  EXPECT_FALSE(DecodeJpeg(EncodeJpeg(FourBlocks())).isNull());
}

/// A fixed noise of every colour, which JPEG hardly compresses: megabytes of output from a
/// megapixel.
QImage Noise(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  uint32_t state = 1;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      row[x] = 0xff000000u | (state >> 8);
    }
  }
  return picture;
}

/// Lets the process map at most `bytes` of address space beyond what it has mapped now.
void LimitAddressSpaceGrowth(rlim_t bytes) {
  rlim_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + bytes;
  setrlimit(RLIMIT_AS, &limit);
}

enum Outcome { kEncoded = 10, kLackOfMemory, kOtherError };

/// Memory runs out after the output has grown several times, in a process of its own: the
/// encoder reports lack of memory, and frees every block once on its way out.
TEST(EncodeJpegDeathTest, MemoryRunningOutAsTheOutputGrowsIsLackOfMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QImage noise = Noise(2000, 2000);
  constexpr rlim_t kHeadroom = 1 << 20;  // bytes; the output needs more, libjpeg's tables less
  EXPECT_EXIT(
      {
        LimitAddressSpaceGrowth(kHeadroom);
        try {
          EncodeJpeg(noise);
          std::_Exit(kEncoded);
        } catch (const std::bad_alloc&) {
          std::_Exit(kLackOfMemory);
        } catch (...) {
          std::_Exit(kOtherError);
        }
      },
      testing::ExitedWithCode(kLackOfMemory), "");
  EXPECT_GT(EncodeJpeg(noise).size(), 2 * kHeadroom) << "the output outgrows the headroom";
}

}  // namespace

// Under AddressSanitizer a failed malloc returns null, as the C library's does, instead of ending
// the program.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1";
}

}  // namespace antpath

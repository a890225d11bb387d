#include "files/jpeg.h"

#include <QImage>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "platform/app_error.h"

namespace antpath {

namespace {

constexpr int kQuality = 90;

/// libjpeg's error manager with a way out: the default one calls exit().
struct ErrorExit {
  jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
  std::jmp_buf exit;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void LeaveWithMessage(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorExit*>(info->err);
  errors->manager.format_message(info, errors->message);
  std::longjmp(errors->exit, 1);
}

/// The compressed picture, rows of 0xffRRGGBB pixels, in a buffer from malloc, which the caller
/// frees also when this fails. `row` holds the R, G, B bytes of one row at a time. No C++ object
/// lives in this frame, so the longjmp of an error passes over no destructor.
bool Compress(const QImage& rgb32, JSAMPLE* row, unsigned char** buffer, unsigned long* size,
              ErrorExit& errors) {
  jpeg_compress_struct compressor{};
  compressor.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveWithMessage;
  if (setjmp(errors.exit)) {
    jpeg_destroy_compress(&compressor);
    return false;
  }
  jpeg_create_compress(&compressor);
  jpeg_mem_dest(&compressor, buffer, size);
  compressor.image_width = static_cast<JDIMENSION>(rgb32.width());
  compressor.image_height = static_cast<JDIMENSION>(rgb32.height());
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, kQuality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  while (compressor.next_scanline < compressor.image_height) {
    const auto* pixels = reinterpret_cast<const QRgb*>(
        rgb32.constScanLine(static_cast<int>(compressor.next_scanline)));
    for (int x = 0; x < rgb32.width(); ++x) {
      row[3 * x] = static_cast<JSAMPLE>(qRed(pixels[x]));
      row[3 * x + 1] = static_cast<JSAMPLE>(qGreen(pixels[x]));
      row[3 * x + 2] = static_cast<JSAMPLE>(qBlue(pixels[x]));
    }
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}

}  // namespace

// The rows are taken apart one by one rather than by converting the picture: Qt converts a large
// picture on its global thread pool, which the workers of a study would all queue on.
std::string EncodeJpeg(const QImage& picture) {
  const QImage rgb32 = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
  std::vector<JSAMPLE> row(3 * static_cast<size_t>(std::max(rgb32.width(), 1)));
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ErrorExit errors{};
  const bool compressed = Compress(rgb32, row.data(), &buffer, &size, errors);
  std::string bytes;
  if (compressed) bytes.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  if (!compressed) throw AppError(std::string("Snímek nelze uložit jako JPEG: ") + errors.message);
  return bytes;
}

}  // namespace antpath

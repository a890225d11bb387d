#include "files/jpeg.h"

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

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

/// The pixels of a row of 0xffRRGGBB words as libjpeg names their bytes in memory.
constexpr J_COLOR_SPACE kRgb32Layout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

/// The compressed picture, rows of 0xffRRGGBB pixels, in a buffer from malloc, which the caller
/// frees also when this fails. No C++ object lives in this frame, so the longjmp of an error
/// passes over no destructor.
bool Compress(const QImage& rgb32, unsigned char** buffer, unsigned long* size, ErrorExit& errors) {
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
  compressor.input_components = 4;
  compressor.in_color_space = kRgb32Layout;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, kQuality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  while (compressor.next_scanline < compressor.image_height) {
    // libjpeg only reads the rows it is given.
    JSAMPROW row =
        const_cast<JSAMPLE*>(rgb32.constScanLine(static_cast<int>(compressor.next_scanline)));
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}

}  // namespace

// The rows go to libjpeg as they are rather than converted first: Qt converts a large picture on
// its global thread pool, which the workers of a study would all queue on.
std::string EncodeJpeg(const QImage& picture) {
  const QImage rgb32 = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ErrorExit errors{};
  const bool compressed = Compress(rgb32, &buffer, &size, errors);
  std::string bytes;
  if (compressed) bytes.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  if (!compressed) throw AppError(std::string("Snímek nelze uložit jako JPEG: ") + errors.message);
  return bytes;
}

}  // namespace antpath

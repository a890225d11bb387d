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

/// The compressed picture in a buffer from malloc, which the caller frees also when this fails.
/// No C++ object lives in this frame, so the longjmp of an error passes over no destructor.
bool Compress(const QImage& rgb, unsigned char** buffer, unsigned long* size, ErrorExit& errors) {
  jpeg_compress_struct compressor{};
  compressor.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveWithMessage;
  if (setjmp(errors.exit)) {
    jpeg_destroy_compress(&compressor);
    return false;
  }
  jpeg_create_compress(&compressor);
  jpeg_mem_dest(&compressor, buffer, size);
  compressor.image_width = static_cast<JDIMENSION>(rgb.width());
  compressor.image_height = static_cast<JDIMENSION>(rgb.height());
  compressor.input_components = 3;
  compressor.in_color_space = JCS_RGB;
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, kQuality, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  while (compressor.next_scanline < compressor.image_height) {
    // libjpeg only reads the rows, but its interface is not const.
    JSAMPROW row =
        const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(compressor.next_scanline)));
    jpeg_write_scanlines(&compressor, &row, 1);
  }
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  return true;
}

}  // namespace

std::string EncodeJpeg(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ErrorExit errors{};
  const bool compressed = Compress(rgb, &buffer, &size, errors);
  std::string bytes;
  if (compressed) bytes.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  if (!compressed) throw AppError(std::string("Snímek nelze uložit jako JPEG: ") + errors.message);
  return bytes;
}

}  // namespace antpath

/*
 * Decodes JPEG bytes in memory to 24-bit RGB through libjpeg. A fatal libjpeg error jumps through
 * Leave back into Decompress, which releases the decompressor and returns false, and DecodeJpeg
 * turns that into a null image.
 */
#include "jpeg_decode.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace antpath {

namespace {

struct ErrorExit {
  jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
  std::jmp_buf exit;
};

// libjpeg requires that error_exit never return; its default handler would end the process.
[[noreturn]] void Leave(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->exit, 1);
}

/// Decodes into `picture`, which the caller made before, so the longjmp of an error passes over
/// no destructor.
bool Decompress(std::string_view bytes, QImage& picture) {
  ErrorExit errors{};
  jpeg_decompress_struct decompressor{};
  decompressor.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = Leave;
  if (setjmp(errors.exit)) {
    jpeg_destroy_decompress(&decompressor);
    return false;
  }
  jpeg_create_decompress(&decompressor);
  jpeg_mem_src(&decompressor, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decompressor, TRUE);
  // Must be set after the header is read, which fills in the default, and before decompression
  // starts.
  decompressor.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decompressor);
  picture = QImage(static_cast<int>(decompressor.output_width),
                   static_cast<int>(decompressor.output_height), QImage::Format_RGB888);
  while (decompressor.output_scanline < decompressor.output_height) {
    // Each row is looked up anew because QImage pads rows to four bytes: three pixels take 12
    // bytes, not 9.
    JSAMPROW row = picture.scanLine(static_cast<int>(decompressor.output_scanline));
    jpeg_read_scanlines(&decompressor, &row, 1);
  }
  jpeg_finish_decompress(&decompressor);
  jpeg_destroy_decompress(&decompressor);
  return true;
}

}  // namespace

QImage DecodeJpeg(std::string_view bytes) {
  QImage picture;
  if (!Decompress(bytes, picture)) return {};
  return picture;
}

}  // namespace antpath

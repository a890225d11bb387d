#include "files/jpeg.h"

#include <QImage>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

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

constexpr std::size_t kFirstBlock = 64 * 1024;  // bytes; a window snapshot takes about twice that

/// libjpeg's output into a block from malloc, grown by doubling, which this owns on every way
/// out. (jpeg_mem_dest frees its block as it grows and hands the new one over only at the end:
/// after an error, its caller holds a block already freed.)
struct BlockDestination {
  BlockDestination();
  ~BlockDestination() { std::free(block); }
  BlockDestination(const BlockDestination&) = delete;
  BlockDestination& operator=(const BlockDestination&) = delete;

  jpeg_destination_mgr manager{};  // first member: libjpeg hands back a pointer to it
  unsigned char* block = nullptr;
  std::size_t size = 0;  // bytes of the block; the JPEG's bytes once the compressor has finished
};

BlockDestination& DestinationOf(j_compress_ptr compressor) {
  return *reinterpret_cast<BlockDestination*>(compressor->dest);
}

/// Grows the block to `size` bytes and hands libjpeg all past the first `used`; runs out of
/// memory through libjpeg's error exit, which leaves by longjmp with the old block still owned.
void OfferFrom(j_compress_ptr compressor, std::size_t used, std::size_t size) {
  BlockDestination& destination = DestinationOf(compressor);
  auto* grown = static_cast<unsigned char*>(std::realloc(destination.block, size));
  if (grown == nullptr) ERREXIT1(compressor, JERR_OUT_OF_MEMORY, 0);
  destination.block = grown;
  destination.size = size;
  destination.manager.next_output_byte = grown + used;
  destination.manager.free_in_buffer = size - used;
}

void StartOutput(j_compress_ptr compressor) {
  OfferFrom(compressor, 0, kFirstBlock);
}

/// Called when the whole block is full.
boolean GrowOutput(j_compress_ptr compressor) {
  const std::size_t used = DestinationOf(compressor).size;
  OfferFrom(compressor, used, 2 * used);
  return TRUE;
}

void EndOutput(j_compress_ptr compressor) {
  BlockDestination& destination = DestinationOf(compressor);
  destination.size -= destination.manager.free_in_buffer;
}

BlockDestination::BlockDestination() {
  manager.init_destination = StartOutput;
  manager.empty_output_buffer = GrowOutput;
  manager.term_destination = EndOutput;
}

/// Compresses rows of 0xffRRGGBB pixels into the destination. Nothing in this frame has a
/// destructor, so the longjmp of an error passes over none.
bool Compress(const QImage& rgb32, BlockDestination& destination, ErrorExit& errors) {
  jpeg_compress_struct compressor{};
  compressor.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveWithMessage;
  if (setjmp(errors.exit)) {
    jpeg_destroy_compress(&compressor);
    return false;
  }
  jpeg_create_compress(&compressor);
  compressor.dest = &destination.manager;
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
  BlockDestination destination;
  ErrorExit errors{};
  if (Compress(rgb32, destination, errors))
    return std::string(reinterpret_cast<const char*>(destination.block), destination.size);
  if (errors.manager.msg_code == JERR_OUT_OF_MEMORY) throw std::bad_alloc();
  throw AppError(std::string("Snímek nelze uložit jako JPEG: ") + errors.message);
}

}  // namespace antpath

/*
 * Decodes a whole GIF in the constructor, giflib pulling the bytes through a callback that finds
 * the object in UserData. The accessors then read the slurped frames. The string is held by
 * reference, not copied, so it must outlive the decoding.
 */
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QSize>
#include <algorithm>
#include <cstring>
#include <string>

namespace antpath {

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
    // Zeroed first, so a frame with no graphics control block reports a delay of 0.
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    return control.DelayTime;
  }
  QColor Pixel(int frame, int x, int y) const {
    const SavedImage& image = gif->SavedImages[frame];
    // RasterBits holds palette indices row by row, looked up in the GIF's global colour map.
    const GifColorType colour =
        gif->SColorMap->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
    return QColor(colour.Red, colour.Green, colour.Blue);
  }

 private:
  static int Read(GifFileType* file, GifByteType* into, int length) {
    auto* self = static_cast<DecodedGif*>(file->UserData);
    // Near the end fewer bytes are given than asked: with 10 bytes, 8 of them read, a request for
    // 4 gets 2.
    const size_t taken = std::min(static_cast<size_t>(length), self->bytes.size() - self->read);
    std::memcpy(into, self->bytes.data() + self->read, taken);
    self->read += taken;
    return static_cast<int>(taken);
  }

  const std::string& bytes;
  size_t read = 0;
  GifFileType* gif = nullptr;
};

}  // namespace antpath

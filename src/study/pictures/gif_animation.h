#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "study/pictures/byte_sink.h"

namespace antpath {

/// A fixed palette of at most 256 colours and the nearest of them to any colour, looked up by
/// its top 5 bits per channel: a colour of the palette is itself (the first of those whose top
/// bits are the same), any other the palette's nearest to the middle of its cell.
class GifPalette {
 public:
  explicit GifPalette(std::vector<QRgb> colours);

  const std::vector<QRgb>& Colours() const { return colours; }
  /// The index of the palette colour nearest to `colour` (squared distance in RGB).
  uint8_t IndexOf(QRgb colour) const {
    return nearest[(qRed(colour) >> 3) << 10 | (qGreen(colour) >> 3) << 5 | qBlue(colour) >> 3];
  }

 private:
  std::vector<QRgb> colours;
  std::vector<uint8_t> nearest;  ///< by 15-bit colour
};

/// An animated GIF encoded with giflib, frame by frame, every frame the whole picture in the
/// fixed palette, played in a loop. Its bytes go to a sink as they are encoded, in pieces of
/// kGifPieceBytes or a little more, so that however many frames it has, it holds one piece.
class GifAnimation {
 public:
  /// Frames of `size` in `palette`, their bytes handed to `sink`.
  GifAnimation(QSize size, GifPalette palette, ByteSink sink);
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;
  ~GifAnimation();

  /// Appends `frame`, a picture of the animation's size, shown `delayCs` hundredths of a second.
  void Add(const QImage& frame, uint16_t delayCs);
  /// Hands the GIF's last bytes to the sink; no frame can be added afterwards.
  void Finish();

 private:
  struct Encoder;

  /// Hands the bytes encoded so far to the sink once they fill a piece.
  void PassOnFullPiece();

  QSize size;
  GifPalette palette;
  ByteSink sink;
  std::string piece;  ///< encoded, not handed on yet
  std::unique_ptr<Encoder> encoder;
};

constexpr size_t kGifPieceBytes = 64 << 10;

}  // namespace antpath

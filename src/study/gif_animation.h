#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

/// An animated GIF encoded into memory with giflib, frame by frame, every frame the whole
/// picture in the fixed palette, played in a loop.
class GifAnimation {
 public:
  /// Frames of `size` in `palette`.
  GifAnimation(QSize size, GifPalette palette);
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;
  ~GifAnimation();

  /// Appends `frame`, a picture of the animation's size, shown `delayCs` hundredths of a second.
  void Add(const QImage& frame, uint16_t delayCs);
  /// The GIF's bytes; no frame can be added afterwards.
  std::string Finish();

 private:
  struct Encoder;

  QSize size;
  GifPalette palette;
  std::string bytes;
  std::unique_ptr<Encoder> encoder;
};

}  // namespace antpath

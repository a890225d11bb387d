#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace antpath {

/// The pixels a text covers when a painter draws it unsmoothed in one font, with its cell's
/// top-left corner at (0, 0), taken once from the font engine. The font engine's caches are
/// shared by all threads of the process and taken under its locks; painting a stamp needs none
/// of it.
class TextStamp {
 public:
  /// The text as a painter on `device` draws it: the same dots per inch, hence the same glyphs.
  /// None when the painter does not draw it in whole pixels of the pen's colour alone.
  /// `scratch` is a picture to draw it on, kept from text to text: a painter starts faster on a
  /// picture it has painted before.
  static std::optional<TextStamp> Render(const QFont& font, const QImage& device,
                                         const QString& text, QImage& scratch);
  /// Render for each of the texts, all at once.
  static std::vector<std::optional<TextStamp>> RenderAll(const QFont& font, const QImage& device,
                                                         const std::vector<QString>& texts,
                                                         QImage& scratch);

  /// This text with `next` after it, its cell Advance() to the right, as a painter draws the
  /// two texts joined where no pair of their glyphs draws otherwise together than apart: the
  /// covered pixels of both, the advances added. Both in one font.
  TextStamp Followed(const TextStamp& next) const;
  bool operator==(const TextStamp&) const = default;

  int Advance() const { return advance; }        ///< the text's width in pixels
  int LineHeight() const { return lineHeight; }  ///< the height of the text's cell

  /// Paints the covered pixels in `color` with the cell's top-left corner at (x, y); pixels
  /// outside the picture are clipped.
  void Paint(QImage& picture, int x, int y, QRgb color) const;

 private:
  /// Room around the text's cell on the scratch picture.
  int Margin() const;
  /// The size of the band of the scratch picture the text is drawn in: its cell and the room.
  int BandWidth() const;
  int BandHeight() const;
  /// `scratch` at least width x height pixels, at the dots per inch of `device`, its top-left
  /// width x height pixels cleared.
  static void PrepareScratch(QImage& scratch, const QImage& device, int width, int height);
  /// Takes the covered pixels from the band of the scratch picture below `bandTop` in which the
  /// text was drawn with its cell Margin() from the band's corner; false when the band holds
  /// other pixels than of the pen.
  bool TakeCovered(const QImage& scratch, int bandTop);

  int advance = 0, lineHeight = 0;
  /// The covered pixels: rows of the box whose top-left corner lies (left, top) from the cell's.
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> covered;  ///< width x height, 1 where covered
};

}  // namespace antpath

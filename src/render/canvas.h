#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/text_stamp.h"

namespace antpath {

/// A retained raster canvas: a picture that keeps its pixels between operations, and a pen, a
/// brush and a font that keep their settings. Painting is pixel-exact (no antialiasing); points
/// outside the picture are clipped.
///
/// Which pixels an operation covers, (x, y) being column and row:
/// - FillRect, Rectangle and Ellipse take any two opposite corners and cover the columns
///   min(x1, x2) ... max(x1, x2) - 1 and the rows min(y1, y2) ... max(y1, y2) - 1: the right and
///   bottom edge of the box stay outside. Rectangle(0, 0, W, H) thus frames the whole picture.
/// - The outline of Rectangle and Ellipse lies inside that box, as wide as the pen.
/// - Ellipse covers the pixels whose centre lies inside the ellipse inscribed in the box.
/// - LineTo covers both end points. A line of pen width w is w pixels thick across its main
///   direction: a line that runs more horizontally than vertically covers, at each of its
///   columns, the rows y - w/2 ... y - w/2 + w - 1 (for w = 2 the rows y - 1 and y), and a more
///   vertical line the columns x - w/2 ... x - w/2 + w - 1 likewise; a diagonal counts as
///   horizontal. y is the row nearest the straight line at that column (x the column nearest it
///   at that row); of two equally near, the one towards the end that comes later by column, then
///   by row. A line thus covers the same pixels whichever end it starts from.
class Canvas {
 public:
  /// A white picture of that size; pen black, 1 pixel wide; brush solid white; font 8 points,
  /// black.
  Canvas(int width, int height);

  int Width() const;
  int Height() const;
  const QImage& Picture() const;

  void SetPenColor(QColor color);
  void SetPenWidth(int pixels);      ///< at least 1
  void SetBrushColor(QColor color);  ///< a solid fill of that colour
  void SetBrushClear();              ///< no fill; text goes on a transparent background
  void SetFontSize(int points);      ///< at 96 dpi: 6, 9, 10 and 12 points are 8, 12, 13, 16 px
  void SetFontHeight(int pixels);
  void SetFontColor(QColor color);

  void FillRect(int x1, int y1, int x2, int y2);   ///< with the brush, no outline
  void Rectangle(int x1, int y1, int x2, int y2);  ///< outline with the pen, fill with the brush
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Ellipse(int x1, int y1, int x2, int y2);  ///< in a bounding box; pen outline, brush fill
  /// Top-left corner of the text's cell at (x, y), in the font colour. A solid brush first fills
  /// the cell (the text's advance wide, the font's line height high) with the brush colour.
  /// Each text is taken from the font engine once per font height and kept with the canvas (and
  /// its copies); drawing it again needs nothing of the font engine, which every thread of the
  /// process shares under its locks.
  void TextOut(int x, int y, const std::string& utf8);
  /// Takes the text from the font engine now, in the font height set, so that TextOut of it
  /// needs nothing of the engine later, also in a copy of this canvas on another thread.
  void PrepareText(const std::string& utf8);
  /// PrepareText of every text, taken from the font engine all at once.
  void PrepareTexts(const std::vector<std::string>& texts);
  /// PrepareText of the whole numbers 0 to count - 1 in decimal. The first ones come from the
  /// font engine; where each of them is its digits' drawings joined, the later ones are joined
  /// too, without the engine.
  void PrepareNumbers(uint32_t count);
  /// Whether TextOut keeps the texts it takes from the font engine, as it does unless told
  /// otherwise; a canvas that draws each text once saves the keeping.
  void KeepTexts(bool keep);

  /// Takes the picture, the pen, the brush, the font and the pen position of `other`, a canvas
  /// of the same size, into the pixels this canvas holds: once it has pixels of its own, no
  /// allocation. The texts this canvas keeps stay its own.
  void RepaintFrom(const Canvas& other);

  QColor PenColor() const;
  int PenWidth() const;
  bool BrushIsClear() const;
  QColor BrushColor() const;
  QColor FontColor() const;
  int FontPixels() const;  ///< the character height of the font in pixels

 private:
  /// The first pixel of row 0; rows lie PixelsPerRow() pixels apart. Detaches the picture.
  QRgb* Pixels();
  int PixelsPerRow() const;
  /// Paints the pixels of the half-open box [x1, x2) x [y1, y2) that lie on the picture.
  void FillBox(int x1, int y1, int x2, int y2, QRgb color);
  void DrawLine(QPoint from, QPoint to);
  /// The kept drawing of the text in the current font height; none where the painter draws it
  /// otherwise than in whole pixels of the pen's colour.
  const std::optional<TextStamp>& StampOf(const std::string& utf8);
  std::string StampKey(const std::string& utf8) const;
  void PaintText(int x, int y, const QString& text);

  QImage picture;
  QColor penColor = Qt::black;
  int penWidth = 1;
  QColor brushColor = Qt::white;
  bool brushClear = false;
  QFont font;
  QColor fontColor = Qt::black;
  QPoint penPosition;
  /// By font height in pixels and text, "<pixels> <text>".
  std::unordered_map<std::string, std::optional<TextStamp>> stamps;
  bool keepsTexts = true;
  QImage stampScratch;  ///< where new texts are drawn to be kept
};

}  // namespace antpath

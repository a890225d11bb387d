#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <string>

/// A retained raster canvas: a picture that keeps its pixels between operations, and a pen, a
/// brush and a font that keep their settings. Painting is pixel-exact (no antialiasing); points
/// outside the picture are clipped.
class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const;
  int Height() const;
  const QImage& Picture() const;

  void SetPenColor(QColor color);
  void SetPenWidth(int pixels);
  void SetBrushColor(QColor color);  ///< a solid fill of that colour
  void SetBrushClear();              ///< no fill; text goes on a transparent background
  void SetFontSize(int points);      ///< at 96 dpi
  void SetFontHeight(int pixels);
  void SetFontColor(QColor color);

  void FillRect(int x1, int y1, int x2, int y2);   ///< with the brush, no outline
  void Rectangle(int x1, int y1, int x2, int y2);  ///< outline with the pen, fill with the brush
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Ellipse(int x1, int y1, int x2, int y2);  ///< in a bounding box; pen outline, brush fill
  void TextOut(int x, int y, const std::string& utf8);  ///< top-left corner at (x, y)

  QColor PenColor() const;
  int PenWidth() const;
  bool BrushIsClear() const;
  QColor BrushColor() const;
  QColor FontColor() const;

 private:
  QImage picture;
  QColor penColor = Qt::black;
  int penWidth = 1;
  QColor brushColor = Qt::white;
  bool brushClear = false;
  QFont font;
  QColor fontColor = Qt::black;
  QPoint penPosition;
};

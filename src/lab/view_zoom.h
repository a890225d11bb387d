#pragma once

#include <QPointF>
#include <QSizeF>

namespace antpath {

/// How far a view is zoomed into its whole picture and where it is panned to: the view's pixel
/// p shows the whole picture's pixel (p - offset) / factor. The factor stays between 1 (the
/// whole picture) and kMaxZoom, and the zoomed picture always covers the whole view, so that
/// neither zoom nor pan ever shows what lies beyond the picture.
class ViewZoom {
 public:
  static constexpr double kMaxZoom = 64;
  /// The factor one notch of a mouse wheel zooms by.
  static constexpr double kNotch = 1.25;

  double Factor() const { return factor; }
  QPointF Offset() const { return offset; }
  bool Whole() const { return factor == 1; }

  /// The view's pixel that shows the whole picture's pixel `whole`.
  QPointF ToView(QPointF whole) const { return whole * factor + offset; }
  /// The whole picture's pixel the view's pixel `view` shows.
  QPointF ToWhole(QPointF view) const { return (view - offset) / factor; }

  /// Zooms by `notches` of the wheel (in when positive) around `pixel` of a view of `size`:
  /// what `pixel` shows stays under it unless the limits or the view's edges stop it.
  void ZoomAt(QPointF pixel, double notches, QSizeF size);
  /// Moves the picture by `delta` pixels, as far as it covers a view of `size`.
  void PanBy(QPointF delta, QSizeF size);
  /// Back to the whole picture.
  void Reset() { *this = ViewZoom(); }
  /// What a view of `to` pixels shows zoomed as this one shows a view of `from`: the same
  /// factor, the offset in proportion.
  ViewZoom Resized(QSizeF from, QSizeF to) const;

 private:
  void KeepCovering(QSizeF size);

  double factor = 1;
  QPointF offset;  ///< pixels, each coordinate between size * (1 - factor) and 0
};

}  // namespace antpath

#pragma once

#include <QLabel>

namespace antpath {

/// A one-line label that never widens what it lies in: a text longer than its room is shown
/// shortened with an ellipsis (where `mode` says), whole in its tool tip. text() is the whole
/// text.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);

  /// A line high, an ellipsis wide.
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString Shown() const;

  Qt::TextElideMode mode;
};

}  // namespace antpath

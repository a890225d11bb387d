/*
 * Paints the text shortened to the present width and offers the whole of it as a tool tip while it
 * is shortened. Painting and tip get the shortened text from the same function, so they agree at
 * each width.
 */
#include "lab/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace antpath {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode(mode) {
  // The ignored width keeps a long text from counting in the layout.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right(),
          fontMetrics().height() + margins.top() + margins.bottom()};
}

QString ElidedLabel::Shown() const {
  return fontMetrics().elidedText(text(), mode, contentsRect().width());
}

bool ElidedLabel::event(QEvent* event) {
  // A tool tip set on the label itself takes precedence and goes the usual way.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    if (Shown() != text())
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    else
      QToolTip::hideText();
    // Handled here, so QLabel does not treat the event again.
    return true;
  }
  return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(),
                        isEnabled(), Shown(), foregroundRole());
}

}  // namespace antpath

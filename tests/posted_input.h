#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace antpath {

// Input as the platform hands it to Qt: events queued for the widget's top-level window, which
// routes them to the control under the pointer or with the keyboard focus when they are
// delivered.

/// A left click at the centre of the widget.
inline void PostClick(const QWidget& widget) {
  QWidget& window = *widget.window();
  const QPointF local = widget.mapTo(&window, widget.rect().center());
  const QPointF global = window.mapToGlobal(local);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(
        window.windowHandle(),
        new QMouseEvent(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier));
  }
}

/// A key pressed and released in the window, typing `text`.
inline void PostKey(const QWidget& window, Qt::Key key, const QString& text) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QCoreApplication::postEvent(window.windowHandle(),
                                new QKeyEvent(type, key, Qt::NoModifier, text));
}

}  // namespace antpath

/*
 * Keeps the windows alive during a long run by processing Qt events from within clock readings,
 * while a filter on the application drops the user's input.
 */
#include "ui/busy_window.h"

#include <QApplication>
#include <QEvent>

namespace antpath {

namespace {

bool IsMouseOrKeyInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

/// Swallows mouse and key input for every object of the application; touch and tablet input
/// reach the widgets as mouse events, which it swallows too.
class InputDiscard : public QObject {
 public:
  // Returning true stops an event before it reaches its object.
  bool eventFilter(QObject*, QEvent* event) override { return IsMouseOrKeyInput(event->type()); }
};

}  // namespace

BusyWindow::BusyWindow() : inputDiscard(std::make_unique<InputDiscard>()) {
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, inputDiscard.get(),
                   [this] { lastWindowClosed = true; });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QCoreApplication::instance()->installEventFilter(inputDiscard.get());
  // The filter is already in place, so input queued before the run is dropped too.
  DeliverQueuedEvents();
}

BusyWindow::~BusyWindow() {
  // Delivered while the filter still stands; removed first, it would let clicks made during the
  // run take effect now.
  DeliverQueuedEvents();
  QCoreApplication::instance()->removeEventFilter(inputDiscard.get());
  QApplication::restoreOverrideCursor();
}

uint32_t BusyWindow::ReadClock() {
  const uint32_t now = wrappedClock();
  if (!lastDeliveryMs) {
    lastDeliveryMs = now;
  } else if (ElapsedMs(*lastDeliveryMs, now) >= kDeliveryEveryMs) {
    // Noted before the delivery, so that a handler reading the clock does not start another at
    // once. Readings of 1000, 1060 and 1100 deliver at the third.
    lastDeliveryMs = now;
    DeliverQueuedEvents();
  }
  return now;
}

void BusyWindow::DeliverQueuedEvents() {
  QCoreApplication::processEvents();
}

}  // namespace antpath

/*
 * Writes to a file, on a timer, where the named widgets in the application's visible windows lie
 * on the screen, along with the tabs of named tab widgets. Each line holds a name, left, top,
 * width and height, separated by tab characters. The timer needs a running event loop.
 */
#include "lab/control_places.h"

#include <QApplication>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <string>
#include <utility>

namespace antpath {

namespace {

constexpr int kWriteMs = 200;

/// The line of a control named `name` at `place` on the screen.
QByteArray PlaceLine(const QString& name, QRect place) {
  const auto number = [](int value) { return QByteArray::fromStdString(std::to_string(value)); };
  return name.toUtf8() + '\t' + number(place.left()) + '\t' + number(place.top()) + '\t' +
         number(place.width()) + '\t' + number(place.height()) + '\n';
}

// A widget clipped away entirely by its parents still counts as visible, but its visible region is
// empty.
bool OnScreen(const QWidget& widget) {
  return widget.isVisible() && !widget.visibleRegion().isEmpty();
}

QRect OnScreenRect(const QWidget& widget, QRect rect) {
  return QRect(widget.mapToGlobal(rect.topLeft()), rect.size());
}

/// The lines of `window`'s named controls and tabs.
QByteArray PlacesIn(const QWidget& window) {
  QByteArray lines;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!OnScreen(*widget)) continue;
    if (!widget->objectName().isEmpty())
      lines += PlaceLine(widget->objectName(), OnScreenRect(*widget, widget->rect()));
    const auto* tabs = qobject_cast<const QTabWidget*>(widget);
    if (tabs == nullptr || tabs->objectName().isEmpty()) continue;
    // Tabs are not widgets, so findChildren does not list them. A tab "&Map" of "pages" is written
    // as "pages:Map", without the mnemonic mark.
    for (int i = 0; i < tabs->count(); ++i)
      lines += PlaceLine(tabs->objectName() + ':' + tabs->tabText(i).remove('&'),
                         OnScreenRect(*tabs->tabBar(), tabs->tabBar()->tabRect(i)));
  }
  return lines;
}

}  // namespace

ControlPlaces::ControlPlaces(QString file) : file(std::move(file)) {
  connect(&every, &QTimer::timeout, this, &ControlPlaces::Write);
  every.start(kWriteMs);
}

void ControlPlaces::Write() const {
  QByteArray lines;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) lines += PlacesIn(*window);
  // QSaveFile replaces the file only on commit, so a reader never meets a half-written list. When
  // opening fails, the next tick tries again.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(lines);
  out.commit();
}

}  // namespace antpath

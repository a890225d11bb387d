#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace antpath {

/// For a test that drives the window from outside, as a user would, by the pointer and the
/// keys: where every named control and every tab stands on the screen, written to a file a few
/// times a second, so that the test finds a control by its name wherever the layout puts it.
/// A line per control that shows at least a pixel on the screen, "name", its left, top, width
/// and height in screen pixels, separated by tabs; a tab is named by its tab widget's name and
/// its text, "views:Studie v pozadí". The file is replaced whole each time.
class ControlPlaces : public QObject {
  Q_OBJECT

 public:
  explicit ControlPlaces(QString file);

 private:
  void Write() const;

  const QString file;
  QTimer every;
};

}  // namespace antpath

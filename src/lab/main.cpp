/*
 * Starts the application in the Fusion style, opens the model named by the first argument, if any,
 * and runs the event loop.
 */
#include <QApplication>
#include <QStyleFactory>

#include "lab/lab_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  antpath::LabWindow window;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) window.OpenModel(arguments[1].toStdString());
  window.resize(1280, 800);
  window.show();
  return QApplication::exec();
}

#include <QApplication>
#include <QStyleFactory>
#include <optional>
#include <string>
#include <vector>

#include "lab/lab_window.h"
#include "platform/window_start.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = antpath::EndBeforeWindow(
          "antpath-lab", argv[0], std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  antpath::LabWindow window;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) window.OpenModel(arguments[1].toStdString());
  window.resize(1280, 800);
  window.show();
  return QApplication::exec();
}

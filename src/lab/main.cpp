#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lab/control_places.h"
#include "lab/lab_window.h"
#include "lab/qt_texts.h"
#include "platform/window_start.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = antpath::EndBeforeWindow(
          "antpath-lab", argv[0], std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  const std::unique_ptr<QTranslator> qtTexts = antpath::QtTextsFor(QLocale::system());
  if (qtTexts) QApplication::installTranslator(qtTexts.get());
  antpath::LabWindow window;
  const QStringList arguments = QApplication::arguments();
  // A model named on the command line wins over the last set-up, which is then not offered.
  if (arguments.size() > 1)
    window.OpenModel(arguments[1].toStdString());
  else
    window.OfferLastSetup();
  // Not beyond a small screen, such as a projector's.
  window.resize(QSize(1280, 800).boundedTo(window.screen()->availableGeometry().size()));
  window.show();
  // Only for a test that drives the window from outside.
  std::unique_ptr<antpath::ControlPlaces> places;
  if (const char* file = std::getenv("ANTPATH_LAB_PLACES"))
    places = std::make_unique<antpath::ControlPlaces>(file);
  return QApplication::exec();
}

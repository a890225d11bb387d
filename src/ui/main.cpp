/*
 * Starts the program: EndBeforeWindow may end it with a status before any Qt object exists;
 * otherwise the window is shown and Qt's event loop supplies the exit status.
 */
#include <QApplication>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_start.h"
#include "ui/application_setup.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

using namespace antpath;

int main(int argc, char** argv) {
  if (const std::optional<int> status =
          EndBeforeWindow("antpath", argv[0], std::vector<std::string>(argv + 1, argv + argc)))
    return *status;
  IgnoreBrokenPipes();
  QApplication application(argc, argv);
  UseClassicStyle();
  TForm1 form;
  InstallMessageBoxes(&form);
  form.show();
  return application.exec();
}

/*
 * Starts Qt, makes the form that owns the message boxes, and runs the event loop until exit.
 */
#include <QApplication>

#include "ui/application_setup.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

using namespace antpath;

int main(int argc, char** argv) {
  IgnoreBrokenPipes();
  QApplication application(argc, argv);
  UseClassicStyle();
  TForm1 form;
  InstallMessageBoxes(&form);
  form.show();
  return application.exec();
}

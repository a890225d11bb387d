#include <QApplication>

#include "ui/main_window.h"
#include "ui/message_boxes.h"

using namespace antpath;

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TForm1 form;
  InstallMessageBoxes(&form);
  form.show();
  return application.exec();
}

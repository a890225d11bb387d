#include <QApplication>
#include <QStyleFactory>

#include "ui/main_window.h"
#include "ui/message_boxes.h"

using namespace antpath;

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The layout was made for a style that draws a group box's title on its frame line.
  QApplication::setStyle(QStyleFactory::create("Windows"));
  TForm1 form;
  InstallMessageBoxes(&form);
  form.show();
  return application.exec();
}

#include "ui/message_boxes.h"

#include <QMessageBox>
#include <QString>

#include "platform/dialogs.h"

namespace {

const QString kTitle = QStringLiteral("antpath");

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace

void InstallMessageBoxes(QWidget* owner) {
  SetDialogHandler({
      .message =
          [owner](const std::string& text) { QMessageBox::information(owner, kTitle, Text(text)); },
      .question =
          [owner](const std::string& text) {
            return QMessageBox::question(owner, kTitle, Text(text),
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
          },
      .error =
          [owner](const std::string& text) { QMessageBox::critical(owner, kTitle, Text(text)); },
  });
}

/*
 * Fills the dialog handler with three lambdas that hold the same owner pointer, so messages,
 * questions and errors raised elsewhere appear as modal Qt boxes over that window.
 */
#include "ui/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "platform/dialogs.h"

using namespace antpath;

namespace {

const QString kTitle = QStringLiteral("antpath");

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// The question box with Czech buttons: Qt's own "Yes" and "No" would be English.
bool AskWithCzechButtons(QWidget* owner, const std::string& text) {
  QMessageBox box(QMessageBox::Question, kTitle, Text(text), QMessageBox::NoButton, owner);
  QPushButton* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
  box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.exec();
  // exec returns an opaque value for custom buttons, so the clicked button itself is compared.
  // Escape counts as "Ne", the only button with NoRole.
  return box.clickedButton() == yes;
}

}  // namespace

void InstallMessageBoxes(QWidget* owner) {
  SetDialogHandler({
      .message =
          [owner](const std::string& text) { QMessageBox::information(owner, kTitle, Text(text)); },
      .question = [owner](const std::string& text) { return AskWithCzechButtons(owner, text); },
      .error =
          [owner](const std::string& text) { QMessageBox::critical(owner, kTitle, Text(text)); },
  });
}

/*
 * Turns clicks on two arrow buttons into changes of the number in an edit field, which is read
 * again before each step so that typed text counts.
 */
#include "ui/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "files/number_text.h"
#include "platform/text.h"

using namespace antpath;

namespace {

constexpr int kWidth = 16;

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, QRect geometry) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, int step)
    : QWidget(buddy->parentWidget()),
      buddy(buddy),
      minimum(minimum),
      maximum(maximum),
      step(step),
      position(minimum) {
  // The geometry is read once, so the field must have its place before this constructor runs.
  const QRect field = buddy->geometry();
  setGeometry(field.x() + field.width(), field.y(), kWidth, field.height());
  // An odd height gives the spare pixel to the lower button: 21 splits into 10 and 11.
  const int upperHeight = field.height() / 2;
  auto* up = ArrowButton(this, Qt::UpArrow, QRect(0, 0, kWidth, upperHeight));
  auto* down =
      ArrowButton(this, Qt::DownArrow, QRect(0, upperHeight, kWidth, field.height() - upperHeight));
  connect(up, &QToolButton::clicked, this, [this] { StepUp(); });
  connect(down, &QToolButton::clicked, this, [this] { StepDown(); });
  TakeBuddyNumber();
}

void UpDown::StepUp() {
  StepBy(step);
}

void UpDown::StepDown() {
  StepBy(-step);
}

void UpDown::StepBy(int delta) {
  TakeBuddyNumber();
  position = std::clamp(position + delta, minimum, maximum);
  buddy->setText(QString::number(position));
}

void UpDown::TakeBuddyNumber() {
  const std::string text = buddy->text().toStdString();
  if (const std::optional<int32_t> number = ParseInteger(TrimUnicodeSpace(text))) {
    // A number out of range is limited before the step: with 1..10, a typed 50 counts as 10 and a
    // step down by 1 writes 9.
    position = std::clamp<int>(*number, minimum, maximum);
  }
}

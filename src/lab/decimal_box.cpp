#include "lab/decimal_box.h"

namespace antpath {

DecimalBox::DecimalBox(QWidget* parent) : QDoubleSpinBox(parent) {}

QValidator::State DecimalBox::validate(QString& text, int& position) const {
  // The text typed stays as it was typed until the box takes its value.
  QString read = InLocaleNotation(text);
  return QDoubleSpinBox::validate(read, position);
}

double DecimalBox::valueFromText(const QString& text) const {
  return QDoubleSpinBox::valueFromText(InLocaleNotation(text));
}

QString DecimalBox::InLocaleNotation(QString text) const {
  const QString separator = locale().decimalPoint();
  for (QChar& c : text)
    if (c == '.' || c == ',') c = separator.front();
  return text;
}

}  // namespace antpath

#pragma once

#include <QDoubleSpinBox>

namespace antpath {

/// A number box of a real that takes the decimal point and the decimal comma alike, whatever
/// its locale, and shows its value in its locale's notation. Its values lie in [0, 1] and so
/// never need a group separator: both marks are read as the decimal one.
class DecimalBox : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit DecimalBox(QWidget* parent = nullptr);

  QValidator::State validate(QString& text, int& position) const override;
  double valueFromText(const QString& text) const override;

 private:
  /// `text` with either mark replaced by the locale's decimal separator.
  QString InLocaleNotation(QString text) const;
};

}  // namespace antpath

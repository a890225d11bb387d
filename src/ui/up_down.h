#pragma once

#include <QWidget>

class QLineEdit;

/// Up-down buttons attached to an edit field. Each step takes the field's whole number (or the
/// last position when the field holds none), moves it by the step within minimum..maximum and
/// writes it back as plain decimal digits. The spinner sits directly right of the field, as
/// tall as it, in the field's parent, which owns it.
class UpDown : public QWidget {
 public:
  UpDown(QLineEdit* buddy, int minimum, int maximum, int step = 1);

  void StepUp();
  void StepDown();

 private:
  void StepBy(int delta);
  void TakeBuddyNumber();

  QLineEdit* buddy;  ///< refers; a sibling in the same parent
  int minimum;
  int maximum;
  int step;
  int position;
};

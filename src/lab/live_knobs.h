#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "search/scene_change.h"

class QLabel;
class QSlider;

namespace antpath {

/// The colony settings of a watched run that change from its next cycle on: a slider for each
/// of alpha, beta, the evaporation rho, the number of ants and q0, its value beside it in the
/// user's notation. A value is chosen when the slider is let go, or at once by the keyboard;
/// the run decides what is in force, which the knobs then show.
class LiveKnobs : public QWidget {
  Q_OBJECT

 public:
  explicit LiveKnobs(QWidget* parent = nullptr);

  /// Shows the value in force of `setting`, moving its slider without choosing it.
  void Show(ColonySetting setting, float value);
  /// The value the slider of `setting` stands at.
  float Value(ColonySetting setting) const;

 signals:
  /// The user has chosen `value` for `setting`.
  void chosen(antpath::ColonySetting setting, float value);

 private:
  /// One knob's slider and the number beside it.
  struct Knob {
    QSlider* slider = nullptr;
    QLabel* number = nullptr;
  };
  void ShowNumber(ColonySetting setting);
  void Choose(ColonySetting setting);

  std::array<Knob, 5> knobs;
};

}  // namespace antpath

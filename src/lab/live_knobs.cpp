#include "lab/live_knobs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "lab/czech.h"
#include "platform/locale.h"
#include "study/run/figures.h"

namespace antpath {

namespace {

/// A knob's slider: notches from `low` to `high`, `perUnit` of them to a unit of the setting.
struct Scale {
  const char* name;  ///< the objectName of the slider
  const char* label;
  const char* tip;
  int low, high;
  int perUnit;
  int decimals;
};

const Scale kScales[] = {
    {"knobAlpha", "Alfa:", "Váha feromonu při výběru hrany, od příštího cyklu", 0, 100, 10, 1},
    {"knobBeta", "Beta:", "Váha viditelnosti (převrácené délky hrany), od příštího cyklu", 0, 100,
     10, 1},
    {"knobRho", "Rho:",
     "Kolik feromonu na hraně zůstane po cyklu (1: nic se neodpaří), od příštího "
     "cyklu",
     1, 100, 100, 2},
    {"knobAnts", "Mravenci:", "Počet mravenců v kolonii, od příštího cyklu", 1, 200, 1, 0},
    {"knobQ0", "q0:",
     "Podíl kroků, v nichž mravenec bez rulety vezme nejlepší hranu, od příštího "
     "cyklu",
     0, 100, 100, 2},
};

// In the order of the settings.
const Scale& ScaleOf(ColonySetting setting) {
  return kScales[static_cast<size_t>(setting)];
}

}  // namespace

LiveKnobs::LiveKnobs(QWidget* parent) : QWidget(parent) {
  // One row, so that the view keeps its height on a projector's 768 lines.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  for (size_t i = 0; i < knobs.size(); ++i) {
    const auto setting = static_cast<ColonySetting>(i);
    const Scale& scale = ScaleOf(setting);
    Knob& knob = knobs[i];
    knob.slider = new QSlider(Qt::Horizontal);
    knob.slider->setObjectName(scale.name);
    knob.slider->setRange(scale.low, scale.high);
    knob.slider->setToolTip(Czech(scale.tip));
    knob.slider->setMinimumWidth(40);
    knob.number = new QLabel;
    knob.number->setMinimumWidth(28);
    layout->addWidget(new QLabel(Czech(scale.label)));
    layout->addWidget(knob.slider, 1);
    layout->addWidget(knob.number);
    connect(knob.slider, &QSlider::valueChanged, this, [this, setting] {
      ShowNumber(setting);
      // Dragged, the value is chosen once the slider is let go.
      if (!knobs[static_cast<size_t>(setting)].slider->isSliderDown()) Choose(setting);
    });
    connect(knob.slider, &QSlider::sliderReleased, this, [this, setting] { Choose(setting); });
    ShowNumber(setting);
  }
}

void LiveKnobs::Show(ColonySetting setting, float value) {
  const Scale& scale = ScaleOf(setting);
  QSlider* slider = knobs[static_cast<size_t>(setting)].slider;
  const int notch = static_cast<int>(std::lround(value * scale.perUnit));
  // A value beyond the scale widens it, so that the slider shows it.
  slider->setRange(std::min(scale.low, notch), std::max(scale.high, notch));
  const QSignalBlocker quiet(slider);
  slider->setValue(notch);
  ShowNumber(setting);
}

float LiveKnobs::Value(ColonySetting setting) const {
  // The float nearest the notch's decimal value.
  return static_cast<float>(knobs[static_cast<size_t>(setting)].slider->value()) /
         static_cast<float>(ScaleOf(setting).perUnit);
}

void LiveKnobs::ShowNumber(ColonySetting setting) {
  knobs[static_cast<size_t>(setting)].number->setText(QString::fromStdString(
      FixedText(Value(setting), ScaleOf(setting).decimals, UserLocale().decimalSeparator)));
}

void LiveKnobs::Choose(ColonySetting setting) {
  emit chosen(setting, Value(setting));
}

}  // namespace antpath

#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "study/run/colony_option.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace antpath {

/// The editor of one colony: its name, a control of its kind for every component, and the
/// colony as the text of a --colony option, which can be edited too and is read by the same
/// parser, with its messages. A control changes only its own component, so that a value typed
/// more exactly in the text stays as typed until its control is touched. A number box is read
/// on Enter or when it loses the focus, a decimal point and a decimal comma alike. The text's lines
/// end after a comma, where the next key would not fit; its line breaks are not part of it.
class ColonyForm : public QWidget {
  Q_OBJECT

 public:
  explicit ColonyForm(QWidget* parent = nullptr);

  /// Shows the colony in the controls and in the text; clears the message.
  void SetColony(const StudyColony& colony);
  const StudyColony& Colony() const { return colony; }
  /// The colony as --colony takes it: NAME:key=value,...
  std::string Text() const;
  /// Reads the text as --colony would: on success the controls follow and colonyChanged is
  /// emitted; otherwise the parser's message is shown and the colony stays as it was.
  bool ApplyText(const std::string& text);
  /// The names of the study's other colonies: a text naming one of them is refused with the
  /// batch's message for a colony given twice.
  void SetTakenNames(std::vector<std::string> names) { takenNames = std::move(names); }
  /// The parser's message of the last refused text or controls; empty when none.
  std::string Message() const;

 signals:
  void colonyChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void ShowColony();
  /// The colony's text, broken between keys at the text box's width.
  void ShowText();
  /// Takes a component from a control, when ParseColony accepts the colony it makes.
  void Edit(const std::function<void(StudyColony&)>& change);
  void ShowMessage(const std::string& message);

  StudyColony colony;
  std::vector<std::string> takenNames;
  QLineEdit* name = nullptr;
  QComboBox *deposit = nullptr, *bounds = nullptr, *heuristic = nullptr, *walk = nullptr,
            *deadEnd = nullptr, *local = nullptr;
  QDoubleSpinBox *rho = nullptr, *minRatio = nullptr, *q0 = nullptr;
  QSpinBox* restart = nullptr;
  QDoubleSpinBox* restartShare = nullptr;
  QPlainTextEdit* text = nullptr;
  QString shownText;  ///< as last shown, line breaks included
  QLabel* message = nullptr;
};

}  // namespace antpath

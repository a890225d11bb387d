// The search panel: the Start action, the switches of the stop criteria and the way back.
//
// Index
//   Panel inputs      - the controls as SearchInputs
//   Finishing a run   - the choice state, the result text, the disposal of the antarium
//   Handlers          - Start, the four criteria boxes, "Zrušit, zpět k výběru"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cassert>
#include <exception>
#include <string>

#include "files/number_text.h"
#include "inputs/search_inputs.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "ui/input.h"
#include "ui/main_window.h"
#include "ui/up_down.h"

using namespace antpath;

namespace {

// ---- Panel inputs ----------------------------------------------------------------------------

SearchInputs PanelInputs(const TForm1& form) {
  return {.antCount = EditField(form.eNants),
          .alpha = EditField(form.eAlpha),
          .beta = EditField(form.ebeta),
          .strategy = EditField(form.eaalg),
          .evaporation = EditField(form.epec),
          .robotSize = EditField(form.erob),
          .cycles = EditField(form.estop1),
          .goalHits = EditField(form.estop2),
          .timeMs = EditField(form.eTime),
          .pathLength = EditField(form.eMaxLe),
          .cyclesOn = form.ChbCycl->isChecked(),
          .goalHitsOn = form.ChbRe->isChecked(),
          .timeOn = form.ChbT->isChecked(),
          .pathLengthOn = form.CheckBox3->isChecked(),
          .startX = EditField(form.eSNx),
          .startY = EditField(form.eSNY),
          .goalX = EditField(form.eENx),
          .goalY = EditField(form.eEny)};
}

/// The busy cursor over the whole application while it lives.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// ---- Finishing a run -------------------------------------------------------------------------

/// The result in lines; a found path always has its walk, so the step count is at least 1.
std::string ResultText(const ColonyOutcome& outcome) {
  if (!outcome.found) return "Cesta nenalezena.";
  assert(!outcome.bestPath.empty());
  return "Cesta nalezena. \nNejkratší cesta: " + FormatGrouped(outcome.bestLength, 2, 3) +
         "\nPočet kroků: " + FormatWhole(outcome.Steps()) +
         "\nČas řešení: " + FormatWhole(outcome.TimeMs()) + " ms.";
}

void ShowResult(QLabel* label, const tAntarium& colony) {
  label->setText(QString::fromStdString(ResultText(colony.Outcome())));
  label->adjustSize();
}

/// Destroys the ants, the obstacles from the last, the nodes from the first, the yard and the
/// antarium; Colony is then empty.
void DisposeColony() {
  tAntarium& colony = *Colony;
  colony.ants.clear();
  colony.bestPath.clear();
  tYard& yard = *colony.yard;
  while (yard.blockCount > 0) yard.RemoveLastBlock();
  for (auto& node : yard.nodes) node.reset();
  yard.nodes.clear();
  yard.nodeCount = 0;
  colony.yard.reset();
  Colony.reset();
}

void ShowLimitWhenTicked(const QCheckBox* box, QLineEdit* limit, UpDown* spinner) {
  limit->setVisible(box->isChecked());
  spinner->setVisible(box->isChecked());
}

}  // namespace

/// Runs the search under the busy cursor. A run that has started is finished also when it
/// fails: the window back to the choice, the result text, the antarium disposed of; the error
/// then goes on to the window's error boundary.
void TForm1::RunAndFinish() {
  std::exception_ptr failure;
  {
    const BusyCursor busy;
    try {
      Colony->Run();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (Colony->runStarted == 1) {
    ReturnToChoice();
    ShowResult(Label1, *Colony);
    DisposeColony();
  }
  if (failure) std::rethrow_exception(failure);
}

void TForm1::ReturnToChoice() {
  Hide({GBFind, LoadFromFile});
  for (QRadioButton* choice : {rbLoad, rbNew}) {
    choice->setEnabled(true);
    Deselect(choice);
  }
  bCreate->setEnabled(true);
  GrBoxPrek->hide();
}

// ---- Handlers --------------------------------------------------------------------------------

void TForm1::ConnectSearchPanel() {
  OnClick(bGo, &TForm1::bGoClick);
  OnClick(ChbCycl, &TForm1::ChbCyclClick);
  OnClick(ChbRe, &TForm1::ChbReClick);
  OnClick(ChbT, &TForm1::ChbTClick);
  OnClick(CheckBox3, &TForm1::CheckBox3Click);
  OnClick(Button2, &TForm1::Button2Click);
}

void TForm1::bGoClick() {
  assert(Colony && Colony->yard);
  const SearchInputs inputs = PanelInputs(*this);
  if (!ValidSearchInputs(*Colony->yard, inputs)) return;
  TransferSearchInputs(inputs, *Colony);
  if (!AskYesNo("Spustit hledání?")) return;
  RunAndFinish();
}

void TForm1::ChbCyclClick() {
  ShowLimitWhenTicked(ChbCycl, estop1, UpDownC);
}

void TForm1::ChbReClick() {
  ShowLimitWhenTicked(ChbRe, estop2, UpDownMR);
}

void TForm1::ChbTClick() {
  ShowLimitWhenTicked(ChbT, eTime, UpDownT);
}

void TForm1::CheckBox3Click() {
  ShowLimitWhenTicked(CheckBox3, eMaxLe, UpDownML);
}

void TForm1::Button2Click() {
  Button5Click();
  GBFind->hide();
}

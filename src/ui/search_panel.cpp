// The search panel: the Start action, the switches of the stop criteria and the way back.
//
// Index
//   Finishing a run   - the result text, the disposal of the antarium
//   Panel inputs      - the controls as SearchInputs
//   The run           - the window while the run blocks it, and after
//   Handlers          - Start, the four criteria boxes, "Zrušit, zpět k výběru"

#include "ui/search_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cassert>
#include <exception>

#include "files/number_text.h"
#include "inputs/search_inputs.h"
#include "platform/dialogs.h"
#include "ui/busy_window.h"
#include "ui/input.h"
#include "ui/main_window.h"
#include "ui/up_down.h"

// ---- Finishing a run -------------------------------------------------------------------------

namespace antpath {

/// A found path always has its walk, so the step count is at least 1.
std::string ResultText(const ColonyOutcome& outcome) {
  if (!outcome.found) return "Cesta nenalezena.";
  assert(!outcome.bestPath.empty());
  return "Cesta nalezena. \nNejkratší cesta: " + FormatGrouped(outcome.bestLength, 2, 3) +
         "\nPočet kroků: " + FormatWhole(outcome.Steps()) +
         "\nČas řešení: " + FormatWhole(outcome.TimeMs()) + " ms.";
}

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

}  // namespace antpath

using namespace antpath;

// ---- Panel inputs ----------------------------------------------------------------------------

SearchInputs TForm1::PanelInputs() const {
  return {.antCount = EditField(eNants),
          .alpha = EditField(eAlpha),
          .beta = EditField(ebeta),
          .strategy = EditField(eaalg),
          .evaporation = EditField(epec),
          .robotSize = EditField(erob),
          .cycles = EditField(estop1),
          .goalHits = EditField(estop2),
          .timeMs = EditField(eTime),
          .pathLength = EditField(eMaxLe),
          .cyclesOn = ChbCycl->isChecked(),
          .goalHitsOn = ChbRe->isChecked(),
          .timeOn = ChbT->isChecked(),
          .pathLengthOn = CheckBox3->isChecked(),
          .startX = EditField(eSNx),
          .startY = EditField(eSNY),
          .goalX = EditField(eENx),
          .goalY = EditField(eEny)};
}

// ---- The run ---------------------------------------------------------------------------------

/// Runs the search with the window busy; closing the window ends the run as a reached time
/// limit would, and the program once the run is recorded. A run that has started is finished
/// also when it fails: the result state, the antarium disposed of; the error then goes on to the
/// window's error boundary.
void TForm1::RunAndFinish() {
  std::exception_ptr failure;
  {
    const BusyWindow busy;
    Colony->endRequest = &busy.LastWindowClosed();
    try {
      Colony->Run();
    } catch (...) {
      failure = std::current_exception();
    }
    Colony->endRequest = nullptr;
  }
  if (Colony->runStarted == 1) {
    EnterResult(ResultText(Colony->Outcome()));
    DisposeColony();
  }
  if (failure) std::rethrow_exception(failure);
}

// ---- Handlers --------------------------------------------------------------------------------

namespace {

void ShowLimitWhenTicked(const QCheckBox* box, QLineEdit* limit, UpDown* spinner) {
  limit->setVisible(box->isChecked());
  spinner->setVisible(box->isChecked());
}

}  // namespace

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
  const SearchInputs inputs = PanelInputs();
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

/// Button5Click's way back to the choice hides the search panel too.
void TForm1::Button2Click() {
  Button5Click();
}

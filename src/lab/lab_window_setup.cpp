// LabWindow's set-up files: every control into a LabSetup and back, saving and opening them,
// and the offer of the last one.

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <algorithm>

#include "lab/czech.h"
#include "lab/lab_window.h"
#include "lab/last_setup.h"
#include "lab/setup_bar.h"
#include "platform/app_error.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "platform/text.h"

namespace antpath {

namespace {

const char* const kSetupFilter = "Nastavení antpath-lab (*.antlab);;Všechny soubory (*)";

/// A real of a field, typed in the user's notation, with a decimal point; a text that is no such
/// real stays as typed, for the set-up file to refuse.
std::string WithDecimalPoint(const QLineEdit* field) {
  const std::string typed = field->text().toStdString();
  const std::string_view separator = UserLocale().decimalSeparator;
  const std::string_view real = TrimBlanksAndControls(typed);
  if (!ParseReal(real, separator)) return typed;
  std::string written(real);
  // A whole number such as "2" has no separator and passes unchanged.
  if (const size_t at = written.find(separator); at != std::string::npos)
    written.replace(at, separator.size(), ".");
  return written;
}

// The inverse of WithDecimalPoint for display. Nothing is parsed here, so text without a point
// reaches the field as it stands; with a comma as separator, "0.5" is shown as "0,5".
QString InUserNotation(const std::string& real) {
  std::string shown = real;
  if (const size_t at = shown.find('.'); at != std::string::npos)
    shown.replace(at, 1, UserLocale().decimalSeparator);
  return QString::fromStdString(shown);
}

std::string Trimmed(const QLineEdit* field) {
  return field->text().trimmed().toStdString();
}

}  // namespace

// Reads the controls without changing them. Coordinates and the seed are only trimmed; the reals
// go through WithDecimalPoint, so the result does not depend on the user's locale.
LabSetup LabWindow::Setup() const {
  LabSetup setup;
  std::error_code error;
  // An empty path means no model and stays empty. Any other is made absolute, so the set-up does
  // not depend on the working directory it is later opened from.
  setup.model = modelFile.empty() ? modelFile : std::filesystem::absolute(modelFile, error);
  setup.startX = Trimmed(startX);
  setup.startY = Trimmed(startY);
  setup.goalX = Trimmed(goalX);
  setup.goalY = Trimmed(goalY);
  setup.robot = WithDecimalPoint(robot);
  // Index 1 is the exact rule; every other index, even -1 for no selection, gives the rectangle.
  setup.visibility = visibility->currentIndex() == 1 ? Visibility::kExact : Visibility::kRectangle;
  setup.ants = ants->value();
  setup.alpha = WithDecimalPoint(alpha);
  setup.beta = WithDecimalPoint(beta);
  setup.evaporation = WithDecimalPoint(evaporation);
  setup.strategies.clear();
  // Strategies are numbered from 1 in the set-up: the box at index 2 is stored as 3. ApplySetup
  // adds the same 1.
  for (size_t s = 0; s < strategies.size(); ++s)
    if (strategies[s]->isChecked()) setup.strategies.push_back(static_cast<int>(s) + 1);
  // A limit is kept even while its box is unchecked, so switching the criterion on again after a
  // reload brings back the same number.
  setup.cycles = {cyclesOn->isChecked(), cycles->value()};
  setup.goalHits = {goalHitsOn->isChecked(), goalHits->value()};
  setup.timeMs = {timeOn->isChecked(), timeMs->value()};
  setup.runs = runs->value();
  setup.seedOn = seedOn->isChecked();
  setup.seed = Trimmed(seed);
  setup.jobs = jobs->value();
  // Taken from the member, not from the colony form, so an edit still being typed there must be
  // taken over first; SaveSetup does this.
  setup.colonies = colonies;
  return setup;
}

void LabWindow::ApplySetup(const LabSetup& setup) {
  // Without a model every change below checks an empty scene, which costs nothing; the scene of
  // the set-up is checked once at the end.
  modelFile.clear();
  startX->setText(QString::fromStdString(setup.startX));
  startY->setText(QString::fromStdString(setup.startY));
  goalX->setText(QString::fromStdString(setup.goalX));
  goalY->setText(QString::fromStdString(setup.goalY));
  robot->setText(InUserNotation(setup.robot));
  visibility->setCurrentIndex(setup.visibility == Visibility::kExact ? 1 : 0);
  // A spin box clamps to its own range, so a number outside it is shown as the nearest bound.
  ants->setValue(setup.ants);
  alpha->setText(InUserNotation(setup.alpha));
  beta->setText(InUserNotation(setup.beta));
  evaporation->setText(InUserNotation(setup.evaporation));
  // Every box is set, so strategies missing from the set-up are unchecked. A number listed twice
  // checks its box once, and one without a box is ignored.
  for (size_t s = 0; s < strategies.size(); ++s)
    strategies[s]->setChecked(
        std::count(setup.strategies.begin(), setup.strategies.end(), static_cast<int>(s) + 1) > 0);
  const std::pair<QCheckBox*, QSpinBox*> criteria[] = {
      {cyclesOn, cycles}, {goalHitsOn, goalHits}, {timeOn, timeMs}};
  // Must keep the order of the criteria above, since the loop pairs the two arrays by index.
  const SetupCriterion values[] = {setup.cycles, setup.goalHits, setup.timeMs};
  for (size_t c = 0; c < std::size(criteria); ++c) {
    criteria[c].first->setChecked(values[c].on);
    criteria[c].second->setValue(values[c].limit);
  }
  runs->setValue(setup.runs);
  seedOn->setChecked(setup.seedOn);
  seed->setText(QString::fromStdString(setup.seed));
  jobs->setValue(setup.jobs);
  colonies.clear();
  colonyList->clear();
  for (const StudyColony& colony : setup.colonies) AddColony(colony);
  ShowCurrentColony();
  // Set only after all controls hold their new values, so that the closing check sees the model
  // together with its own ends, robot and colonies.
  modelFile = setup.model;
  modelLabel->setText(modelFile.empty() ? Czech("Žádný model")
                                        : QString::fromStdString(modelFile.string()));
  CheckAndShowScene();
}

bool LabWindow::SaveSetup(const std::filesystem::path& file) {
  // Has to come before Setup(), which would otherwise miss a value still being typed when the save
  // comes from a shortcut.
  TakeFocusedField();
  try {
    WriteSetupFile(Setup(), file);
  } catch (const AppError& error) {
    setupBar->ShowRefusal(error.what());
    return false;
  }
  setupBar->Dismiss();
  // Reached only after a successful write, so a refused file does not replace the one remembered
  // before.
  RememberSetupFile(file);
  return true;
}

bool LabWindow::OpenSetup(const std::filesystem::path& file) {
  // The file is read into a local set-up first, so a refusal returns before any control is
  // touched.
  LabSetup setup;
  try {
    setup = ReadSetupFile(file);
  } catch (const AppError& error) {
    setupBar->ShowRefusal(error.what());
    return false;
  }
  setupBar->Dismiss();
  ApplySetup(setup);
  RememberSetupFile(file);
  return true;
}

void LabWindow::OfferLastSetup() {
  if (const std::optional<std::filesystem::path> last = LastSetupFile()) setupBar->Offer(*last);
}

void LabWindow::ChooseSetupToSave() {
  const QString file = QFileDialog::getSaveFileName(
      this, Czech("Uložit nastavení"), QString::fromStdString(ProgramFolder().string()),
      Czech(kSetupFilter));
  // A cancelled dialog returns an empty name and nothing is saved. The result can be dropped, as
  // SaveSetup shows a refusal itself.
  if (!file.isEmpty()) SaveSetup(file.toStdString());
}

void LabWindow::ChooseSetupToOpen() {
  const QString file = QFileDialog::getOpenFileName(
      this, Czech("Otevřít nastavení"), QString::fromStdString(ProgramFolder().string()),
      Czech(kSetupFilter));
  if (!file.isEmpty()) OpenSetup(file.toStdString());
}

}  // namespace antpath

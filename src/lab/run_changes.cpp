/*
 * Makes changes to a run between its cycles, keeps the scene's for undoing and records all that
 * were made. Make, Undo and Redo go the same way: Refusal tests the change against the run as it
 * is now, and MakeAccepted applies and records it. Taking a change back is itself a change in the
 * schedule, so the schedule only grows.
 */
#include "lab/run_changes.h"

#include "lab/czech.h"
#include "platform/app_error.h"
#include "search/yard.h"
#include "study/run/change_check.h"
#include "study/run/figures.h"
#include "study/run/watched_run.h"

namespace antpath {

namespace {

bool OfTheScene(const SceneChange& change) {
  return change.kind != ChangeKind::kSetting;
}

QString SettingLabel(ColonySetting setting, float value, std::string_view separator) {
  // Indexed by the setting's value, so the order must be that of ColonySetting.
  static const char* const kNames[] = {"alfa", "beta", "rho", "mravenců", "q0"};
  // As the knobs show them.
  const int decimals = setting == ColonySetting::kAnts                                       ? 0
                       : setting == ColonySetting::kAlpha || setting == ColonySetting::kBeta ? 1
                                                                                             : 2;
  return Czech(kNames[static_cast<size_t>(setting)]) + " " +
         QString::fromStdString(FixedText(value, decimals, separator));
}

}  // namespace

RunChanges::RunChanges(WatchedRun& run) : run(run), history(run.Graph().blocks.size()) {}

std::string RunChanges::Refusal(const SceneChange& change) const {
  if (run.Cycle() == 0) return "Běh lze měnit až po jeho prvním cyklu.";
  try {
    CheckChange(run.Graph(), change);
    CheckSetting(run.VariantNow(), change);
  } catch (const AppError& error) {
    return error.what();
  }
  return {};
}

std::string RunChanges::Make(SceneChange change) {
  std::string refusal = Refusal(change);
  if (!refusal.empty()) return refusal;
  // Before the change is applied, so that the history sees the graph as it was. Settings stay out
  // of it, so Undo passes over them.
  if (OfTheScene(change)) history.Made(change, run.Graph());
  MakeAccepted(change);
  return {};
}

std::string RunChanges::Undo() {
  const std::optional<SceneChange> change = history.UndoChange();
  if (!change) return {};
  std::string refusal = Refusal(*change);
  if (!refusal.empty()) return refusal;
  MakeAccepted(*change);
  // Only now does the history move: a refused step stays next in line and can be tried again.
  history.Undone();
  return {};
}

std::string RunChanges::Redo() {
  const std::optional<SceneChange> change = history.RedoChange();
  if (!change) return {};
  std::string refusal = Refusal(*change);
  if (!refusal.empty()) return refusal;
  MakeAccepted(*change);
  history.Redone();
  return {};
}

void RunChanges::MakeAccepted(const SceneChange& accepted) {
  SceneChange change = accepted;
  // The run's own count replaces whatever cycle the change came with.
  change.cycle = run.Cycle();
  run.Apply(change);
  schedule.push_back(change);
}

std::vector<CurveMark> RunChanges::Marks(std::string_view decimalSeparator) const {
  std::vector<CurveMark> marks;
  // A change made after 12 cycles is first felt, and marked, in cycle 13.
  for (const SceneChange& change : schedule)
    marks.push_back({change.cycle + 1, MarkLabel(change, decimalSeparator)});
  return marks;
}

QString MarkLabel(const SceneChange& change, std::string_view decimalSeparator) {
  switch (change.kind) {
    case ChangeKind::kAddBox:
      return Czech("+ překážka");
    case ChangeKind::kMoveBox:
      return Czech("přesun překážky");
    case ChangeKind::kRemoveBox:
      return Czech("− překážka");
    case ChangeKind::kMoveStart:
      return Czech("start");
    case ChangeKind::kMoveGoal:
      return Czech("cíl");
    case ChangeKind::kSetting:
      return SettingLabel(change.setting, change.value, decimalSeparator);
  }
  return {};
}

}  // namespace antpath

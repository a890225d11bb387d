#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "lab/scene_check.h"
#include "lab/setup_file.h"
#include "study/run/study_options.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace antpath {

class ColonyForm;
class CurvePlot;
class PreparedStudy;
class SceneWidget;
class SetupBar;
class SideBySide;
class StudyPanel;
class WatchPanel;

/// antpath-lab's window. On the left the set-up of a study in three tabs: the scene (model,
/// start and goal, robot size, visibility rule), the colonies compared, and the study's
/// parameters with the antpath-batch command of the same study; on the right the scene.
///
/// Sections of the source: construction and panels; the scene; the colonies; the study's
/// options and the command.
class LabWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit LabWindow(QWidget* parent = nullptr);
  ~LabWindow() override;

  /// Opens a file of the model format; the scene is checked at once.
  void OpenModel(const std::filesystem::path& file);
  /// The study every control together describes, without outputs.
  StudyOptions Options() const;
  /// The scene as last checked.
  const SceneCheck& Scene() const { return *scene; }
  /// The study in the background.
  StudyPanel& Study() { return *studyPanel; }
  /// The antpath-batch command line of Options(), for any shell (CopiedCommand).
  std::string BatchCommandLine() const;
  /// The antpath-batch command line that makes again the watched run with the changes made to
  /// it (ReplayCommand), their schedule written into a new file of the program folder's
  /// `zmeny/`; refused with an AppError. None while no run with changes is watched.
  std::optional<std::string> ReplayCommandLine();

  /// The set-up every control holds, for a set-up file; reals with a decimal point.
  LabSetup Setup() const;
  /// Shows the set-up in every control and checks its scene once.
  void ApplySetup(const LabSetup& setup);
  /// Writes the set-up file, or reads one and shows it, and remembers it as the last one. A
  /// refusal is shown in the set-up bar (false), and the set-up in the controls stays as it was.
  bool SaveSetup(const std::filesystem::path& file);
  bool OpenSetup(const std::filesystem::path& file);
  /// Offers the set-up file last saved or opened, when it still exists, in the set-up bar.
  void OfferLastSetup();

 protected:
  /// Space and Ctrl+Right typed into a field play and step the watching.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildScenePanel();
  QWidget* BuildColonyPanel();
  QWidget* BuildStudyPanel();
  QWidget* BuildView();
  void BuildMenus();

  void FillSavedModels();
  void ChooseModelFile();
  void SetEnd(QLineEdit* x, QLineEdit* y, QPoint point);
  /// Checks the scene of the options as the batch would and shows it; prepares the study of an
  /// accepted one for watching.
  void CheckAndShowScene();
  /// Builds the study of the checked scene once for every run that is watched.
  void PrepareStudy();
  /// Gives the watching the prepared study with the colonies and strategies to choose from, and
  /// the study panel the study to start.
  void OfferWatching();
  /// Gives the study panel the study of the controls as they stand, on the checked scene.
  void OfferStudy();
  /// A field is read when it loses the focus, which a shortcut does not take: the field being
  /// typed in is read as if the focus had left it.
  void TakeFocusedField();

  void AddColony(StudyColony colony);
  void ShowCurrentColony();
  void TakeEditedColony();
  std::vector<std::string> NamesBesideCurrent() const;

  void CopyCommand();

  void ChooseSetupToSave();
  void ChooseSetupToOpen();

  std::filesystem::path modelFile;
  /// Shared with the study started on them, which may outlive them here.
  std::shared_ptr<SceneCheck> scene;
  /// The study of the scene, the colonies and the parameters, ready to run; none while the
  /// scene is refused.
  std::shared_ptr<PreparedStudy> prepared;
  std::vector<StudyColony> colonies;

  // The scene.
  QComboBox* savedModels = nullptr;
  QLabel* modelLabel = nullptr;
  QLineEdit *startX = nullptr, *startY = nullptr, *goalX = nullptr, *goalY = nullptr;
  QLineEdit* robot = nullptr;
  QComboBox* visibility = nullptr;
  QLabel* sceneMessage = nullptr;
  // The colonies.
  QListWidget* colonyList = nullptr;
  QComboBox* presets = nullptr;
  ColonyForm* colonyForm = nullptr;
  // The study.
  QSpinBox* ants = nullptr;
  QLineEdit *alpha = nullptr, *beta = nullptr, *evaporation = nullptr;
  std::vector<QCheckBox*> strategies;
  QCheckBox *cyclesOn = nullptr, *goalHitsOn = nullptr, *timeOn = nullptr, *seedOn = nullptr;
  QSpinBox *cycles = nullptr, *goalHits = nullptr, *timeMs = nullptr, *runs = nullptr,
           *jobs = nullptr;
  QLineEdit* seed = nullptr;
  QLabel* commandLabel = nullptr;
  // The watching's actions.
  QAction *playAction = nullptr, *stepAction = nullptr;
  // The set-up files.
  SetupBar* setupBar = nullptr;
  // The view.
  QTabWidget* views = nullptr;
  SceneWidget* sceneView = nullptr;
  CurvePlot* watchCurve = nullptr;
  WatchPanel* watch = nullptr;
  StudyPanel* studyPanel = nullptr;
  SideBySide* sideBySide = nullptr;
};

}  // namespace antpath

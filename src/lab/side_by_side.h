#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "study/run/colony_option.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QSplitter;

namespace antpath {

class ColonyView;
class PreparedStudy;

/// Colonies compared side by side, live: the runs of two or more colonies chosen from the
/// system's own and the study's, on the same scene, strategy and seed, in views in a row, each
/// with its frame, readout and best-length curve; one timer steps them together, a cycle each
/// per tick, and Krok +1 steps every one. A run that is over stays at its last cycle while the
/// others go on. The views zoom and pan together: the wheel or a drag in one zooms or pans
/// every one alike.
class SideBySide : public QWidget {
  Q_OBJECT

 public:
  explicit SideBySide(QWidget* parent = nullptr);
  ~SideBySide() override;

  /// The study whose colonies are compared, shared with the window; none: nothing can be.
  /// The views shown end.
  void SetStudy(std::shared_ptr<const PreparedStudy> study, std::vector<StudyColony> colonies,
                std::vector<std::string> strategies, int cycleLimit);
  /// Opens the views of the colonies checked at cycle 0; false, opening none, with fewer than
  /// two checked.
  bool Open();
  /// Every open view one cycle on; false when every run is over or none is open.
  bool StepAll();
  void Play();
  void Pause();
  bool Playing() const { return ticks.isActive(); }
  /// Cycles per second while playing; 0: as fast as the frames can be drawn.
  void SetSpeed(int cyclesPerSecond);
  size_t ViewCount() const { return views.size(); }
  const ColonyView& View(size_t view) const { return *views[view]; }

 private:
  void BuildControls();
  void CloseViews();
  /// Gives every other view the zoom of `from`'s scene.
  void ShareZoom(const ColonyView* from);
  void ShowButtons();

  std::shared_ptr<const PreparedStudy> study;
  /// The system's own colony first (none), then the study's.
  std::vector<std::optional<StudyColony>> offered;
  int cycleLimit = 0;
  std::vector<ColonyView*> views;  ///< owned by the splitter
  bool sharingZoom = false;        ///< the views being given one's zoom
  QTimer ticks;

  QListWidget* colonyList = nullptr;
  QComboBox* strategyChoice = nullptr;
  QSpinBox* seed = nullptr;
  QPushButton *open = nullptr, *play = nullptr, *step = nullptr;
  QSlider* speed = nullptr;
  QLabel *speedLabel = nullptr, *message = nullptr;
  QSplitter* row = nullptr;
};

}  // namespace antpath

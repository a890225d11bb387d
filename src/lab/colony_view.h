#pragma once

#include <QSize>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "study/pictures/frame_canvases.h"
#include "study/run/colony_option.h"

class QLabel;

namespace antpath {

class CurvePlot;
class PreparedStudy;
class SceneWidget;
class WatchFrames;
class WatchedRun;

/// One colony's run of a seed watched in a view of its own: its frame, its readout and its
/// best-length curve, a cycle on at a time. Refers to the study, which must outlive it.
class ColonyView : public QWidget {
  Q_OBJECT

 public:
  /// The run of `colony` (none: the system's own) on the strategy at position `strategy` with
  /// seed `seed`, at cycle 0, its curve's axis reaching `cycleLimit` cycles.
  ColonyView(const PreparedStudy& study, const StudyColony* colony, size_t strategy, uint64_t seed,
             int cycleLimit, QWidget* parent = nullptr);
  ~ColonyView() override;

  /// Makes the next cycle and shows it; false when the run is over.
  bool Step();
  const WatchedRun& Run() const { return *run; }
  /// Where the frames are shown, zoomed and panned.
  SceneWidget* Scene() const { return scene; }

 private:
  void Show();
  /// The frame of the run now, at the view's size and zoom.
  void ShowFrame();

  const PreparedStudy& study;
  const int cycleLimit;
  std::unique_ptr<WatchedRun> run;
  std::unique_ptr<WatchFrames> frames;  ///< of the run, at frameSize
  QSize frameSize;
  FrameZoom frameZoom;
  std::vector<std::optional<double>> bestPerCycle;
  SceneWidget* scene;
  QLabel* readout;
  CurvePlot* curve;
};

}  // namespace antpath

#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "render/canvas.h"
#include "render/scene.h"
#include "search/antarium.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UpDown;

namespace antpath {
struct SearchInputs;
}

/// The current search context; none until the user picks "NOVÝ" or "POUŽÍT ULOŽENÝ".
extern std::unique_ptr<tAntarium> Colony;
/// The number (from 1) of the saved model on show while browsing.
extern uint16_t CurrentModel;

/// The program's one window: the image on the left, and on the right one panel at a time for
/// the choice of a model, a new model, the saved models and the search set-up. The layout is
/// fixed, so every control has an absolute place in its panel and the window a fixed size.
/// Each handler runs inside the window's error boundary and Image1 is repainted when it
/// returns. The controls are private; each has its object name, by which tests find it.
class TForm1 : public QWidget {
 public:
  static constexpr int kImageWidth = antpath::kImageWidth;
  static constexpr int kImageHeight = antpath::kImageHeight;

  TForm1();

  // Model workflow (model_workflow.cpp).
  void rbNewClick();
  void bCreateClick();
  void BaddBlClick();
  void BremBlClick();
  void bSAveGrClick();
  void Button5Click();
  void rbLoadClick();
  void BnextClick();
  void bprevClick();
  void bUseClick();
  void BgoBackClick();
  void Button1Click();

  // Search panel (search_panel.cpp).
  void bGoClick();
  void ChbCyclClick();
  void ChbReClick();
  void ChbTClick();
  void CheckBox3Click();
  void Button2Click();

  /// The error boundary: runs the handler; an exception that leaves it is shown by ShowError
  /// as its text with a full stop added, lack of memory as "Nedostatek paměti.". Image1 shows
  /// the canvas afterwards in every case.
  void RunHandler(const std::function<void()>& handler);

 private:
  // Building the window (main_window.cpp), one builder per panel.
  void BuildChoice();
  void BuildNewPanel();
  void BuildObstacleEntry();
  void BuildLoadPanel();
  void BuildSearchPanel();
  void BuildAntsBox();
  void BuildRobotBox();
  void BuildStopBox();
  void BuildStartGoalBox();

  /// Connects the button's click to a handler of this window, inside the error boundary.
  void OnClick(QAbstractButton* button, void (TForm1::*handler)());

  void RepaintImage();

  // The window's states (window_states.cpp): each sets what it shows and enables.
  void EnterChoice();
  void EnterSizeEntry();
  void EnterObstacleEntry();
  void EnterBrowsing(uint16_t modelCount);
  void EnterSearchSetUp();
  void EnterResult(const std::string& resultText);
  // What changes within a state.
  void LockChoice();
  void PrepareSizeEntry();
  void ShowObstacleCount();
  void ShowBrowsePosition(uint16_t modelCount);
  static void Show(std::initializer_list<QWidget*> widgets);
  static void Hide(std::initializer_list<QWidget*> widgets);
  /// Unticks a radio button; an auto-exclusive button cannot be unticked directly.
  static void Deselect(QRadioButton* button);

  // Model workflow (model_workflow.cpp).
  void ConnectModelWorkflow();
  void NewColony();
  void ShowSavedModel();
  void ClearImage();
  void ReleaseModel();

  // Search panel (search_panel.cpp).
  void ConnectSearchPanel();
  antpath::SearchInputs PanelInputs() const;
  void RunAndFinish();

  // The image and the result text.
  QLabel* Image1;
  QLabel* Label1;

  // Choice of a model.
  QGroupBox* gb1;
  QRadioButton* rbNew;
  QRadioButton* rbLoad;

  // Panel "new" (the name is a keyword in C++, hence newPanel), the new model's size.
  QGroupBox* newPanel;
  QLabel* lnewP;
  QLabel* lNewX;
  QLineEdit* editXGr;
  UpDown* UpDown1;
  QLabel* lNewY;
  QLineEdit* editYgr;
  UpDown* UpDown2;
  QPushButton* bCreate;
  QPushButton* bSAveGr;
  QPushButton* Button5;
  QPushButton* Button1;

  // Obstacle entry inside the panel "new".
  QGroupBox* GrBoxPrek;
  QLabel* Label12;
  QLabel* NumRe;
  QLabel* Label9;
  QLabel* Label10;
  QLineEdit* EditXR;
  UpDown* UpDown6;
  QLabel* Label11;
  QLineEdit* EditYR;
  UpDown* UpDown5;
  QLabel* Label8;
  QLabel* Label7;
  QLineEdit* EditXLRes;
  UpDown* UpDown3;
  QLabel* Label6;
  QLineEdit* EditYLRes;
  UpDown* UpDown4;
  QPushButton* BaddBl;
  QPushButton* BremBl;

  // Browsing the saved models.
  QGroupBox* LoadFromFile;
  QLineEdit* EGrSaveD;
  QLabel* Label15;
  QLineEdit* eGraphN;
  QLabel* Label14;
  QPushButton* bUse;
  QPushButton* Bnext;
  QPushButton* bprev;
  QPushButton* BgoBack;

  // Search set-up: the panel and its ants.
  QGroupBox* GBFind;
  QGroupBox* gbAnts;
  QLabel* Label16;
  QLineEdit* eNants;
  UpDown* UpDown8;
  QLabel* Label18;
  QLineEdit* eAlpha;
  QLabel* Label17;
  QLineEdit* ebeta;
  QLabel* Label28;
  QLineEdit* eaalg;
  UpDown* UpDown15;
  QLabel* Label29;
  QLineEdit* epec;

  // Search set-up: the robot.
  QGroupBox* GroupBox1;
  QLabel* Label13;
  QLineEdit* erob;
  UpDown* UpDown11;

  // Search set-up: the stop criteria.
  QGroupBox* gbSet;
  QCheckBox* ChbCycl;
  QLineEdit* estop1;
  UpDown* UpDownC;
  QCheckBox* ChbRe;
  QLineEdit* estop2;
  UpDown* UpDownMR;
  QCheckBox* ChbT;
  QLineEdit* eTime;
  UpDown* UpDownT;
  QCheckBox* CheckBox3;
  QLineEdit* eMaxLe;
  UpDown* UpDownML;

  // Search set-up: start and goal, and the two buttons.
  QGroupBox* gbSE;
  QLabel* Label19;
  QLabel* Label21;
  QLineEdit* eSNx;
  UpDown* udsnx;
  QLabel* Label23;
  QLineEdit* eSNY;
  UpDown* udsNy;
  QLabel* Label20;
  QLabel* Label22;
  QLineEdit* eENx;
  UpDown* udENx;
  QLabel* Label24;
  QLineEdit* eEny;
  UpDown* udENy;
  QPushButton* bGo;
  QPushButton* Button2;

  antpath::Canvas canvas{kImageWidth,
                         kImageHeight};  ///< the picture Image1 shows; Colony draws on it
};

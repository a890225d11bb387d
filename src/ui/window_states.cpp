// The window's states: what the right-hand column shows and enables in each.
//
//   Choice          gb1 with both choices enabled and none selected, no panel; after a run
//                   the result text in Label1, which no panel covers then
//   Size entry      the panel "new" with the size fields, their spinners and "VYTVOŘIT"
//   Obstacle entry  "new" with the size fixed, the obstacle box and the ways on and back
//   Browsing        LoadFromFile with the number of saved models and the model on show
//   Search set-up   GBFind, over LoadFromFile when browsing led to it
//
// In every state but the choice both choices are disabled. Controls inside a hidden panel
// keep what they had until a state shows the panel.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "ui/main_window.h"
#include "ui/up_down.h"

void TForm1::Show(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) widget->show();
}

void TForm1::Hide(std::initializer_list<QWidget*> widgets) {
  for (QWidget* widget : widgets) widget->hide();
}

void TForm1::Deselect(QRadioButton* button) {
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

// ---- The states ------------------------------------------------------------------------------

void TForm1::EnterChoice() {
  for (QRadioButton* choice : {rbNew, rbLoad}) {
    choice->show();
    choice->setEnabled(true);
    Deselect(choice);
  }
  Hide({newPanel, LoadFromFile, GBFind});
  PrepareSizeEntry();
}

void TForm1::EnterSizeEntry() {
  LockChoice();
  PrepareSizeEntry();
  newPanel->show();
}

void TForm1::EnterObstacleEntry() {
  editXGr->setEnabled(false);
  editYgr->setEnabled(false);
  Hide({UpDown1, UpDown2});
  bCreate->setEnabled(false);
  Show({GrBoxPrek, EditXR, UpDown6, EditYR, UpDown5, EditXLRes, UpDown3, EditYLRes, UpDown4, BaddBl,
        bSAveGr, Button5, Button1});
  ShowObstacleCount();
}

void TForm1::EnterBrowsing(uint16_t modelCount) {
  LockChoice();
  newPanel->hide();
  LoadFromFile->show();
  EGrSaveD->setText(QString::fromUtf8("Počet uložených modelů: ") + QString::number(modelCount));
  EGrSaveD->setEnabled(false);
  eGraphN->setEnabled(true);
  Show({bUse, BgoBack});
  ShowBrowsePosition(modelCount);
}

void TForm1::EnterSearchSetUp() {
  newPanel->hide();
  Hide({bprev, Bnext, bUse, BgoBack});
  eGraphN->setEnabled(false);
  GBFind->show();
}

void TForm1::EnterResult(const std::string& resultText) {
  EnterChoice();
  Label1->setText(QString::fromStdString(resultText));
  Label1->adjustSize();
}

// ---- Within a state --------------------------------------------------------------------------

void TForm1::LockChoice() {
  rbNew->setEnabled(false);
  rbLoad->setEnabled(false);
}

/// The panel "new" as the size entry shows it: the size fields open with their spinners,
/// "VYTVOŘIT" enabled, nothing of the obstacle entry. The fields keep their text.
void TForm1::PrepareSizeEntry() {
  Show({lnewP, lNewX, editXGr, UpDown1, lNewY, editYgr, UpDown2, bCreate});
  editXGr->setEnabled(true);
  editYgr->setEnabled(true);
  bCreate->setEnabled(true);
  Hide({GrBoxPrek, bSAveGr, Button5, Button1});
}

/// NumRe shows the number of obstacles; the last can be removed while there is one.
void TForm1::ShowObstacleCount() {
  NumRe->setNum(static_cast<int>(Colony->yard->blockCount));
  BremBl->setVisible(Colony->yard->blockCount > 0);
}

/// "PŘEDCHOZÍ" while a model before the one on show exists, "DALŠÍ" while one after it does.
void TForm1::ShowBrowsePosition(uint16_t modelCount) {
  bprev->setVisible(CurrentModel > 1);
  Bnext->setVisible(CurrentModel < modelCount);
}

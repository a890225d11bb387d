// The handlers of the model workflow, in the order the user meets them: a new model with its
// size and obstacles, saving it, browsing the saved models, and the ways on and back.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <cassert>

#include "files/model_store.h"
#include "platform/dialogs.h"
#include "ui/input.h"
#include "ui/main_window.h"

using namespace antpath;

void TForm1::ConnectModelWorkflow() {
  OnClick(rbNew, &TForm1::rbNewClick);
  OnClick(bCreate, &TForm1::bCreateClick);
  OnClick(BaddBl, &TForm1::BaddBlClick);
  OnClick(BremBl, &TForm1::BremBlClick);
  OnClick(bSAveGr, &TForm1::bSAveGrClick);
  OnClick(Button5, &TForm1::Button5Click);
  OnClick(Button1, &TForm1::Button1Click);
  OnClick(rbLoad, &TForm1::rbLoadClick);
  OnClick(Bnext, &TForm1::BnextClick);
  OnClick(bprev, &TForm1::bprevClick);
  OnClick(bUse, &TForm1::bUseClick);
  OnClick(BgoBack, &TForm1::BgoBackClick);
}

void TForm1::NewColony() {
  Colony = std::make_unique<tAntarium>();
  Colony->image = &canvas;
}

void TForm1::ReleaseModel() {
  assert(Colony);
  Colony->yard.reset();
}

void TForm1::ClearImage() {
  canvas.SetBrushColor(Qt::white);
  canvas.Rectangle(0, 0, kImageWidth, kImageHeight);
}

void TForm1::ShowSavedModel() {
  Colony->LoadModel(CurrentModel);
  Colony->Draw();
  eGraphN->setText(QString::number(CurrentModel));
}

// ---- A new model -----------------------------------------------------------------------------

void TForm1::rbNewClick() {
  NewColony();
  EnterSizeEntry();
}

void TForm1::bCreateClick() {
  if (!ValidModelSize(editXGr, editYgr)) return;
  const uint16_t sizeY = ReadIntEdit(editYgr);
  const uint16_t sizeX = ReadIntEdit(editXGr);
  Colony->CreateYard(sizeX, sizeY);
  Colony->Draw();
  EnterObstacleEntry();
}

void TForm1::BaddBlClick() {
  tYard& yard = *Colony->yard;
  if (yard.blockCount == kModelMaxBlocks) {
    ShowMessage("Model může obsahovat nejvýše 255 překážek.");
  } else if (ValidRealEdits(EditXLRes, EditYLRes) &&
             ValidBlock(yard, EditXR, EditYR, EditXLRes, EditYLRes)) {
    // Position is the lower-left corner, size the width and height; the far edges are floats.
    const float x1 = ReadRealEdit(EditXR);
    const float y1 = ReadRealEdit(EditYR);
    const float x2 = x1 + ReadRealEdit(EditXLRes);
    const float y2 = y1 + ReadRealEdit(EditYLRes);
    yard.AddBlock(x1, y1, x2, y2);
  }
  Colony->Draw();
  ShowObstacleCount();
}

void TForm1::BremBlClick() {
  Colony->yard->RemoveLastBlock();
  Colony->Draw();
  ShowObstacleCount();
}

void TForm1::bSAveGrClick() {
  Colony->SaveModel();
}

// ---- The saved models ------------------------------------------------------------------------

void TForm1::rbLoadClick() {
  NewColony();
  LockChoice();  // already while the message below is up
  const uint16_t count = Colony->ModelCount();
  if (count == 0) {
    ShowMessage("Neni ulozen zadny model. Je nutne vytvorit novy.");
    Deselect(rbLoad);
    rbNew->setChecked(true);
    rbNewClick();
    return;
  }
  CurrentModel = 1;
  EnterBrowsing(count);
  ShowSavedModel();
}

void TForm1::BnextClick() {
  const uint16_t count = Colony->ModelCount();
  if (CurrentModel >= count) return;
  ReleaseModel();
  ++CurrentModel;
  ShowBrowsePosition(count);
  ShowSavedModel();
}

void TForm1::bprevClick() {
  if (CurrentModel < 2) return;
  ReleaseModel();
  --CurrentModel;
  ShowBrowsePosition(Colony->ModelCount());
  ShowSavedModel();
}

// ---- On to the search, back to the choice ----------------------------------------------------

void TForm1::Button1Click() {
  EnterSearchSetUp();
}

void TForm1::bUseClick() {
  EnterSearchSetUp();
}

/// The model is released also when a step before fails.
void TForm1::Button5Click() {
  try {
    EnterChoice();
    editXGr->setText("0");
    editYgr->setText("0");
    ClearImage();
  } catch (...) {
    ReleaseModel();
    throw;
  }
  ReleaseModel();
}

void TForm1::BgoBackClick() {
  Button5Click();
}

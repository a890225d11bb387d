#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "ui/main_window.h"

namespace antpath {

/// The window shown and active in a fresh program folder, Czech notation, every box recorded;
/// the confirmation is answered by `answerYes`.
class WindowFixture : public testing::Test {
 public:
  using Messages = std::vector<std::string>;

 protected:
  void SetUp() override {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("antpath_window_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
              test.test_suite_name() + "_" + test.name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    savedFolder = ProgramFolder();
    SetProgramFolder(folder);
    SetUserLocale({",", "\u00A0", "d.M.yyyy"});
    SetDialogHandler({.message = [this](const std::string& text) { messages.push_back(text); },
                      .question =
                          [this](const std::string& text) {
                            questions.push_back(text);
                            return answerYes;
                          },
                      .error = [this](const std::string& text) { errors.push_back(text); }});
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
  }

  void TearDown() override {
    Colony.reset();
    form.reset();
    SetDialogHandler({});
    SetUserLocale(savedLocale);
    SetProgramFolder(savedFolder);
    std::filesystem::remove_all(folder);
  }

  /// "NOVÝ", then "VYTVOŘIT" with the size x by y.
  void CreateModel(const char* x, const char* y) {
    form->rbNew->click();
    form->editXGr->setText(x);
    form->editYgr->setText(y);
    form->bCreate->click();
  }

  /// "Přidat překážku" with the lower-left corner (x, y) and the size width by height.
  void AddObstacle(const char* x, const char* y, const char* width, const char* height) {
    form->EditXR->setText(x);
    form->EditYR->setText(y);
    form->EditXLRes->setText(width);
    form->EditYLRes->setText(height);
    form->BaddBl->click();
  }

  QImage Shown() const { return form->Image1->pixmap().toImage(); }

  std::filesystem::path folder;
  std::filesystem::path savedFolder;
  const NumberLocale savedLocale = UserLocale();
  bool answerYes = true;
  Messages messages;
  Messages questions;
  Messages errors;
  std::unique_ptr<TForm1> form;
};

}  // namespace antpath

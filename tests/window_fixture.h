#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/program_folder.h"
#include "seams.h"
#include "ui/main_window.h"
#include "ui/up_down.h"

namespace antpath {

/// The window's control of that object name and kind; a test that asks for one the window
/// lacks fails with the name.
template <class Control>
Control* Find(const QWidget& window, const std::string& name) {
  auto* control = window.findChild<Control*>(QString::fromStdString(name));
  if (control == nullptr) throw std::logic_error("the window has no control " + name);
  return control;
}

/// The window shown and active in a fresh program folder, Czech notation, every box recorded;
/// the confirmation is answered by `answerYes`.
class WindowFixture : public testing::Test {
 public:
  using Messages = std::vector<std::string>;

 protected:
  void SetUp() override {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
  }

  void TearDown() override {
    Colony.reset();
    form.reset();
    std::filesystem::remove_all(folder);
  }

  // The window's controls by object name and kind.
  QWidget* Widget(const std::string& name) const { return Find<QWidget>(*form, name); }
  QLabel* Label(const std::string& name) const { return Find<QLabel>(*form, name); }
  QLineEdit* Edit(const std::string& name) const { return Find<QLineEdit>(*form, name); }
  QPushButton* Button(const std::string& name) const { return Find<QPushButton>(*form, name); }
  QRadioButton* Radio(const std::string& name) const { return Find<QRadioButton>(*form, name); }
  QCheckBox* Check(const std::string& name) const { return Find<QCheckBox>(*form, name); }
  QGroupBox* Group(const std::string& name) const { return Find<QGroupBox>(*form, name); }
  UpDown* Spinner(const std::string& name) const { return Find<UpDown>(*form, name); }

  /// "NOVÝ", then "VYTVOŘIT" with the size x by y.
  void CreateModel(const char* x, const char* y) {
    Radio("rbNew")->click();
    Edit("editXGr")->setText(x);
    Edit("editYgr")->setText(y);
    Button("bCreate")->click();
  }

  /// "Přidat překážku" with the lower-left corner (x, y) and the size width by height.
  void AddObstacle(const char* x, const char* y, const char* width, const char* height) {
    Edit("EditXR")->setText(x);
    Edit("EditYR")->setText(y);
    Edit("EditXLRes")->setText(width);
    Edit("EditYLRes")->setText(height);
    Button("BaddBl")->click();
  }

  QImage Shown() const { return Label("Image1")->pixmap().toImage(); }

  /// A program folder of the test's own.
  const std::filesystem::path folder = [] {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("antpath_window_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
            test.test_suite_name() + "_" + test.name());
  }();
  bool answerYes = true;
  std::function<void()> whileAsked;  ///< runs while a question is up, if set
  Messages messages;
  Messages questions;
  Messages errors;

 private:
  const ScopedProgramFolder programFolder{folder};
  const ScopedLocale czech{{",", "\u00A0", "d.M.yyyy"}};
  const ScopedDialogs boxes{
      {.message = [this](const std::string& text) { messages.push_back(text); },
       .question =
           [this](const std::string& text) {
             questions.push_back(text);
             if (whileAsked) whileAsked();
             return answerYes;
           },
       .error = [this](const std::string& text) { errors.push_back(text); }}};

 protected:
  std::unique_ptr<TForm1> form;
};

}  // namespace antpath

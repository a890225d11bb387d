// "Kopírovat příkaz": the antpath-batch command the lab copies, run by a shell in another folder
// and under another locale, gives the CSV of the study the lab's controls describe, run in this
// process by the study engine.

#include "lab/copied_command.h"
#include "lab_csv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "lab/lab_window.h"
#include "seams.h"
#include "study/study.h"

namespace antpath {
namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::string StudyCsv(StudyOptions options, const fs::path& out) {
  options.out = out;
  std::string csv, errors;
  std::optional<CheckedStudy> checked = CheckStudy(options);
  EXPECT_TRUE(checked);
  const StudyConsole console{.out = [&csv](std::string_view text) { csv += text; },
                             .err = [&errors](std::string_view text) { errors += text; }};
  EXPECT_TRUE(RunStudy(options, std::move(*checked), console)) << errors;
  return csv;
}

struct Case {
  const char* name;
  bool exact;
  bool twoStrategies;
  bool shortestToo;
  const char* decimalSeparator;  // of the lab's notation, in which its reals are typed
  const char* shellLocale;       // LC_ALL of the shell the command is pasted into
};

const Case kCases[] = {
    {"the rule's colony", false, false, false, ".", "C"},
    {"two colonies, two strategies, exact visibility", true, true, true, ".", "C"},
    {"decimal commas pasted into a C shell", false, false, false, ",", "C"},
    {"decimal commas pasted into a Czech shell", false, true, false, ",", "cs_CZ.UTF-8"},
};

void Type(LabWindow& window, const char* field, const std::string& text) {
  auto* edit = window.findChild<QLineEdit*>(field);
  edit->setText(QString::fromStdString(text));
  emit edit->editingFinished();
}

TEST(CopiedCommand, TheCopiedCommandGivesTheLabsStudy) {
  QTemporaryDir folder;
  // A folder name a shell would split and unquote.
  const fs::path models = fs::path(folder.path().toStdString()) / "it's a model";
  fs::create_directories(models);
  const fs::path model = models / "dense.txt";
  fs::copy_file(ANTPATH_SOURCE "/docs/dense_model.txt", model);
  // The model is opened by a path relative to the lab's folder; the command runs in another.
  const ScopedCurrentFolder labFolder(folder.path().toStdString());
  for (const Case& c : kCases) {
    const ScopedLocale notation({c.decimalSeparator, "\u00A0", "d.M.yyyy"});
    LabWindow window;
    window.OpenModel(fs::path("it's a model") / "dense.txt");
    const std::string separator = c.decimalSeparator;
    Type(window, "robot", "0" + separator + "5");
    Type(window, "alpha", "2" + separator + "5");
    Type(window, "evaporation", "0" + separator + "75");
    window.findChild<QSpinBox*>("runs")->setValue(3);
    window.findChild<QSpinBox*>("cycles")->setValue(15);
    window.findChild<QComboBox*>("visibility")->setCurrentIndex(c.exact ? 1 : 0);
    window.findChild<QCheckBox*>("strategy3")->setChecked(c.twoStrategies);
    if (c.shortestToo) {
      window.findChild<QComboBox*>("presets")->setCurrentIndex(1);
      window.findChild<QPushButton*>("addPreset")->click();
    }
    ASSERT_EQ(window.Scene().refusal, "") << c.name;
    const std::string command =
        CopiedCommand(ANTPATH_BATCH, window.Options(), UserLocale().decimalSeparator);
    ASSERT_NE(command.find("'\\''"), std::string::npos) << command;
    const fs::path batchOut = folder.filePath("batch").toStdString();
    const std::string batchCsv =
        CommandOutput(std::string("LC_ALL=") + c.shellLocale + "; export LC_ALL; cd /; " + command +
                      " --out " + batchOut.string() + " 2>" +
                      (fs::path(folder.path().toStdString()) / "stderr.txt").string());
    const std::string labCsv = StudyCsv(window.Options(), folder.filePath("lab").toStdString());
    EXPECT_EQ(WithoutTimes(batchCsv), WithoutTimes(labCsv)) << c.name << "\n" << command;
    EXPECT_GT(std::count(labCsv.begin(), labCsv.end(), '\n'), 3) << c.name;
  }
}

TEST(CopiedCommand, ShellQuotesOnlyWhatTheShellWouldChange) {
  EXPECT_EQ(ShellCommand("/opt/antpath-batch", {"a b", "it's", "--colony=x:q0=0.5", "$HOME"}),
            "/opt/antpath-batch 'a b' 'it'\\''s' --colony=x:q0=0.5 '$HOME'");
}

}  // namespace
}  // namespace antpath

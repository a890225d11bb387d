// "Kopírovat příkaz": the antpath-batch command the lab copies, run by a shell, gives the CSV of
// the study the lab's controls describe, run in this process by the study engine.

#include "lab/copied_command.h"
#include "lab_csv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "lab/lab_window.h"
#include "study/study.h"

namespace antpath {
namespace {

namespace fs = std::filesystem;

// Runs the copied command in a shell and compares its CSV with that of the same study run in this
// process. For each case the controls of a LabWindow are set, and its Options() feed both sides:
// BatchArguments and ShellCommand make the command for CommandOutput, while StudyCsv collects what
// RunStudy writes to its console. Run times differ between the two, so WithoutTimes drops them
// before the comparison.
std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // Closed only after everything is read, since closing earlier could end the command on a broken
  // pipe. The status is 0 only when the shell reports success.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::string StudyCsv(StudyOptions options, const fs::path& out) {
  // The options are a copy, so this run gets its own output folder and the window's study stays as
  // it was.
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
};

const Case kCases[] = {
    {"the rule's colony", false, false, false},
    {"two colonies, two strategies, exact visibility", true, true, true},
};

TEST(CopiedCommand, TheCopiedCommandGivesTheLabsStudy) {
  QTemporaryDir folder;
  // A folder name a shell would split and unquote.
  const fs::path models = fs::path(folder.path().toStdString()) / "it's a model";
  fs::create_directories(models);
  const fs::path model = models / "dense.txt";
  fs::copy_file(ANTPATH_SOURCE "/docs/dense_model.txt", model);
  for (const Case& c : kCases) {
    LabWindow window;
    window.OpenModel(model);
    window.findChild<QSpinBox*>("runs")->setValue(3);
    window.findChild<QSpinBox*>("cycles")->setValue(15);
    window.findChild<QComboBox*>("visibility")->setCurrentIndex(c.exact ? 1 : 0);
    window.findChild<QCheckBox*>("strategy3")->setChecked(c.twoStrategies);
    if (c.shortestToo) {
      window.findChild<QComboBox*>("presets")->setCurrentIndex(1);
      window.findChild<QPushButton*>("addPreset")->click();
    }
    const std::string command = ShellCommand(ANTPATH_BATCH, BatchArguments(window.Options()));
    // Shows that the case really tests quoting: the apostrophe in the model's folder can stand in
    // a single-quoted word only as '\''.
    ASSERT_NE(command.find("'\\''"), std::string::npos) << command;
    const fs::path batchOut = folder.filePath("batch").toStdString();
    // The output and error paths are added unquoted, so they lie directly in the temporary folder
    // and not under the one with the apostrophe.
    const std::string batchCsv =
        CommandOutput(command + " --out " + batchOut.string() + " 2>" +
                      (fs::path(folder.path().toStdString()) / "stderr.txt").string());
    const std::string labCsv = StudyCsv(window.Options(), folder.filePath("lab").toStdString());
    EXPECT_EQ(WithoutTimes(batchCsv), WithoutTimes(labCsv)) << c.name << "\n" << command;
    // Two empty outputs would also be equal. A header and three runs make four lines, so more than
    // three line breaks are required.
    EXPECT_GT(std::count(labCsv.begin(), labCsv.end(), '\n'), 3) << c.name;
  }
}

TEST(CopiedCommand, ShellQuotesOnlyWhatTheShellWouldChange) {
  // The colony argument has nothing the shell would change and stays bare, while $HOME is quoted
  // to keep it from being expanded. In it's the quotes close, an escaped apostrophe follows, and
  // they open again.
  EXPECT_EQ(ShellCommand("/opt/antpath-batch", {"a b", "it's", "--colony=x:q0=0.5", "$HOME"}),
            "/opt/antpath-batch 'a b' 'it'\\''s' --colony=x:q0=0.5 '$HOME'");
}

}  // namespace
}  // namespace antpath

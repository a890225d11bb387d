// "Kopírovat příkaz": the antpath-batch command the lab copies, run by a shell in another folder
// and under another locale, gives the CSV of the study the lab's controls describe, run in this
// process by the study engine; copied after a watched run was changed, it makes that run again
// with its changes, the same best length cycle by cycle.

#include "lab/copied_command.h"
#include "lab_csv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "lab/lab_window.h"
#include "lab/run_changes.h"
#include "lab/watch_panel.h"
#include "seams.h"
#include "search/yard.h"
#include "study/outputs/csv_output.h"
#include "study/run/watched_run.h"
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

/// The best length after every cycle, the last field of each row of a trace without its header.
std::vector<std::string> TraceLengths(const std::string& trace) {
  std::vector<std::string> lengths;
  std::istringstream lines(trace);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lengths.push_back(line.substr(line.rfind(',') + 1));
  }
  return lengths;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ReplayCase {
  const char* name;
  bool shortest;  // the shortest preset's colony watched, else the rule's
  bool exact;
};

const ReplayCase kReplayCases[] = {
    {"the rule's colony", false, false},
    {"the shortest preset, exact visibility", true, true},
};

// The dense scene, 40 cycles: after 8 a box across the optimum, after 14 alpha, the ants, rho and
// q0, after 18 the box taken back again; the copied command's trace is the watched run's.
TEST(CopiedCommand, TheCommandCopiedAfterChangesReplaysTheWatchedRun) {
  QTemporaryDir folder;
  const ScopedProgramFolder program(folder.path().toStdString());
  for (const ReplayCase& c : kReplayCases) {
    LabWindow window;
    window.OpenModel(ANTPATH_SOURCE "/docs/dense_model.txt");
    window.findChild<QSpinBox*>("cycles")->setValue(40);
    emit window.findChild<QSpinBox*>("cycles")->editingFinished();
    window.findChild<QComboBox*>("visibility")->setCurrentIndex(c.exact ? 1 : 0);
    emit window.findChild<QComboBox*>("visibility")->activated(c.exact ? 1 : 0);
    if (c.shortest) {
      window.findChild<QComboBox*>("presets")->setCurrentIndex(1);
      window.findChild<QPushButton*>("addPreset")->click();
    }
    ASSERT_EQ(window.Scene().refusal, "") << c.name;
    auto* watch = window.findChild<WatchPanel*>("watch");
    watch->Open(c.shortest ? 1 : 0, 0, 11);
    const auto cycles = [&](int count) {
      for (int i = 0; i < count; ++i) ASSERT_TRUE(watch->StepOnce()) << c.name;
    };
    cycles(8);
    const WatchedRun& run = *watch->Run();
    const std::vector<uint32_t>& walk = run.OptimumWalk();
    const tNode& a = *run.Graph().nodes[walk[walk.size() / 2 - 1]];
    const tNode& b = *run.Graph().nodes[walk[walk.size() / 2]];
    const float x = std::round((a.x + b.x) / 2), y = std::round((a.y + b.y) / 2);
    ASSERT_TRUE(watch->MakeChange(AddBoxChange(0, {x - 2, y - 2, x + 2, y + 2}))) << c.name;
    cycles(6);
    for (const auto& [setting, value] : {std::pair{ColonySetting::kAlpha, 2.0f},
                                         {ColonySetting::kAnts, 9.0f},
                                         {ColonySetting::kRho, 0.9f},
                                         {ColonySetting::kQ0, 0.5f}})
      ASSERT_TRUE(watch->MakeChange(SettingChange(0, setting, value))) << c.name;
    cycles(4);
    watch->Undo();
    while (watch->StepOnce()) {
    }
    ASSERT_EQ(watch->Changes()->Schedule().size(), 6u) << c.name;
    window.findChild<QPushButton*>("copyCommand")->click();
    const std::string command = window.findChild<QLabel*>("command")->text().toStdString();
    ASSERT_NE(command.find("--changes"), std::string::npos) << command;
    const fs::path trace = fs::path(folder.path().toStdString()) / "trace.csv";
    CommandOutput("PATH=" + fs::path(ANTPATH_BATCH).parent_path().string() + ":$PATH; cd /; " +
                  command + " --trace " + trace.string() + " --out " +
                  folder.filePath("out").toStdString() + " 2>" +
                  folder.filePath("stderr.txt").toStdString());
    const std::string watched = TraceHeader(true) + TraceRows(run.Result());
    EXPECT_EQ(TraceLengths(FileText(trace)), TraceLengths(watched)) << c.name << "\n" << command;
    EXPECT_EQ(TraceLengths(watched).size(), 40u) << c.name;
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

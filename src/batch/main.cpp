#include <unistd.h>

#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"

using namespace antpath;

namespace {

void WriteTo(FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

/// A headless tool prints only its own messages; --verbose lets Qt's warnings through.
void SilenceQtUnlessVerbose(const std::vector<std::string>& args) {
  if (std::find(args.begin(), args.end(), "--verbose") != args.end()) return;
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The runs draw text on their snapshots, which needs a GUI application but no display. Qt
  // sees only the program name: every argument is the batch's own.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  SilenceQtUnlessVerbose(args);
  int qtArgumentCount = 1;
  QGuiApplication application(qtArgumentCount, argv);
  const StudyConsole console{
      .out = [](std::string_view text) { WriteTo(stdout, text); },
      .err = [](std::string_view text) { WriteTo(stderr, text); },
      // Without --progress or --quiet, as a terminal shows it.
      .progress = isatty(STDERR_FILENO) == 1 ? ProgressShown::kInPlace : ProgressShown::kNone,
  };
  return RunBatch(args, console);
}

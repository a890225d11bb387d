/*
 * Shows a progress bar and a cancel button while an AnimationExport writes a run's frames, and
 * asks beforehand whether the expected size is acceptable. Start builds the export, connects its
 * signals and only then starts it; its ended signal leads to End, which frees the export, hides
 * the row and passes the outcome on. The exporting pointer doubles as the busy flag, so it must be
 * empty again before another Start can succeed.
 */
#include "lab/animation_saving.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

#include "lab/animation_export.h"
#include "lab/czech.h"
#include "platform/locale.h"
#include "study/pictures/run_animation.h"

namespace antpath {

AnimationSaving::AnimationSaving(const QString& name, QWidget* parent) : QWidget(parent) {
  progress = new QProgressBar;
  progress->setObjectName(name + "Progress");
  progress->setFormat(Czech("%v / %m snímků"));
  cancel = new QPushButton(Czech("Zrušit animaci"));
  cancel->setObjectName(name + "Cancel");
  cancel->setToolTip(Czech("Zastaví ukládání animace; soubor nevznikne"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(progress, 1);
  layout->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, &AnimationSaving::Cancel);
  hide();
}

// Defined here because destroying the unique_ptr needs the complete AnimationExport, which the
// header only declares.
AnimationSaving::~AnimationSaving() = default;

bool AnimationSaving::Start(AnimatedRun run, const std::filesystem::path& file, uint16_t every,
                            uint32_t lastCycle) {
  if (exporting) return false;
  exporting =
      std::make_unique<AnimationExport>(std::move(run), file, every, UserLocale().decimalSeparator);
  // Emitted on the animation's thread, handled on the window's.
  connect(exporting.get(), &AnimationExport::framesDone, this,
          [this](int frames) { progress->setValue(frames); });
  connect(exporting.get(), &AnimationExport::ended, this, &AnimationSaving::End);
  // A run that may end at any cycle has its frames counted without a bar's end.
  progress->setRange(0, static_cast<int>(AnimationFrames(lastCycle, every)));
  progress->setValue(0);
  show();
  // Started last, with both signals connected and the bar reset, so that no early frame count or
  // end is missed or overwritten.
  exporting->Start();
  return true;
}

void AnimationSaving::Cancel() {
  // The row and the pointer are left alone here; End clears them once ended arrives.
  if (exporting) exporting->Cancel();
}

void AnimationSaving::End(bool written, const QString& message) {
  // Freed before the signal goes out, so that a slot calling Start or Writing finds no export in
  // progress.
  exporting.reset();
  hide();
  emit ended(written, message);
}

bool AgreeToAnimationSize(QWidget* parent, const QString& title,
                          const AnimationEstimate& estimate) {
  const QLocale locale = QLocale::system();
  const QString frameSize = locale.formattedDataSize(static_cast<qint64>(estimate.frameBytes));
  // The size of one frame encoded alone, times the frames.
  const QString question =
      estimate.frames > 0
          ? Czech("Animace bude mít nejvýše %1 snímků po asi %2, celkem asi %3.")
                .arg(estimate.frames)
                .arg(frameSize, locale.formattedDataSize(static_cast<qint64>(estimate.Bytes())))
          : Czech(
                "Snímek animace bude mít asi %1; kolik snímků bude, záleží na tom, kdy běh "
                "skončí.")
                .arg(frameSize);
  // Any answer but Yes, closing the box included, gives false.
  return QMessageBox::question(parent, title, question + Czech("\n\nUložit animaci?"),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace antpath

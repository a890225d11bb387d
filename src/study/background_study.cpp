/*
 * Runs one study on a thread that the constructor starts; `prepared`, `runs` and `failure` are
 * written there without a lock, so the owner reads them only after Wait has joined it.
 */
#include "study/background_study.h"

#include <exception>
#include <utility>

#include "study/run/failure.h"
#include "study/run/refuse.h"

namespace antpath {

BackgroundStudy::BackgroundStudy(StudyOptions options, CheckedStudy checked,
                                 RunFinished runFinished)
    : options(std::move(options)),
      checked(std::move(checked)),
      runFinished(std::move(runFinished)),
      thread([this] { Work(); }) {}

BackgroundStudy::~BackgroundStudy() {
  Cancel();
  Wait();
}

void BackgroundStudy::Cancel() {
  cancel.store(true);
}

std::string BackgroundStudy::Wait() {
  // The destructor waits again after an explicit Wait, and joining a thread twice would throw.
  if (thread.joinable()) thread.join();
  return failure;
}

void BackgroundStudy::Export(const StudyFiles& files) const {
  if (!prepared) Refuse("Studie nemá žádný dokončený běh");
  StudyOptions exported = options;
  exported.csv = files.csv;
  exported.trace = files.trace;
  exported.plot = files.plot;
  exported.pheromoneMap = files.pheromoneMap;
  exported.animation = files.animation;
  exported.animationEvery = files.animationEvery;
  ExportStudy(exported, *checked.model, checked.inputs, *prepared, runs);
}

void BackgroundStudy::Work() {
  try {
    // Stored before the runs begin, so an error during them still leaves it set.
    prepared = PrepareStudy(options, checked);
    runs = RunFollowedStudy(options, *prepared, {runFinished, &cancel});
  } catch (...) {
    failure = FailureMessage(std::current_exception());
  }
  // Reached after an error too; an exception leaving the thread function would terminate the
  // program.
  over.store(true);
}

}  // namespace antpath

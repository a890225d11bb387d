/*
 * Checks a study as the batch does, without its outputs or message boxes, and builds the graph its
 * runs would walk. A refusal comes either as an AppError or as text in message boxes, which
 * CollectedMessages catches; both end in the same field. On success the colony's yard becomes the
 * graph, on which the shortest walk is then measured.
 */
#include "lab/scene_check.h"

#include <filesystem>

#include "files/any_scene.h"
#include "platform/app_error.h"
#include "platform/dialogs.h"
#include "search/antarium.h"
#include "search/shortest_path.h"
#include "search/yard.h"
#include "study/study.h"
#include "study/run/study_run.h"

namespace antpath {

namespace {

/// Collects the messages of the check's boxes on this thread while it lives.
class CollectedMessages {
 public:
  CollectedMessages() {
    // The handlers hold this object's address, so it must be neither copied nor moved; questions
    // are answered with no.
    SetDialogHandler({.message = [this](const std::string& text) { Add(text); },
                      .question = [](const std::string&) { return false; },
                      .error = [this](const std::string& text) { Add(text); }});
  }
  // Goes back to an empty handler, not to the one set before, so these must not be nested.
  ~CollectedMessages() { SetDialogHandler({}); }
  CollectedMessages(const CollectedMessages&) = delete;
  CollectedMessages& operator=(const CollectedMessages&) = delete;

  const std::string& Text() const { return text; }

 private:
  void Add(const std::string& message) { text += (text.empty() ? "" : "\n") + message; }

  std::string text;
};

StudyOptions WithoutOutputs(const StudyOptions& options) {
  StudyOptions checked = options;
  checked.out = checked.csv = checked.trace = checked.plot = checked.pheromoneMap = std::nullopt;
  return checked;
}

/// The model of a study refused for its start, goal or settings, to show under the refusal; none
/// when the file or its model is refused, which the refusal then says.
std::unique_ptr<tYard> ShownModel(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  try {
    return ReadAnyModel(file);
  } catch (const AppError&) {
    return nullptr;
  }
}

}  // namespace

SceneCheck CheckScene(const StudyOptions& options) {
  SceneCheck scene;
  std::optional<CheckedStudy> checked;
  {
    CollectedMessages messages;
    try {
      checked = CheckStudy(WithoutOutputs(options));
    } catch (const AppError& error) {
      scene.refusal = error.what();
    }
    // An error's own message wins over the collected boxes.
    if (!checked && scene.refusal.empty()) scene.refusal = messages.Text();
  }
  if (!checked) {
    scene.model = ShownModel(options.modelFile);
    return scene;
  }
  tAntarium colony = ColonyFor(*checked->model, checked->inputs.front(), options.visibility);
  BuildGraphWithoutMatrices(*colony.yard, colony.startX, colony.startY, colony.goalX, colony.goalY);
  // Moved only now, since ColonyFor has read both above.
  scene.model = std::move(checked->model);
  scene.inputs = std::move(checked->inputs);
  scene.graph = std::move(colony.yard);
  scene.optimum = ShortestStartGoalDistance(*scene.graph);
  scene.optimumPath = ShortestStartGoalPath(*scene.graph);
  // The model and graph stay, so that the scene can still be drawn under this refusal.
  if (!scene.optimum) scene.refusal = "Cíl není ze startu po grafu dosažitelný";
  return scene;
}

}  // namespace antpath

#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>

#include "batch_files.h"
#include "lab/scene_check.h"
#include "study/run/study_run.h"
#include "study/study.h"

namespace antpath {

/// A fixture with the study of the two-block model from (1, 1) to (19, 19) with strategies 1
/// and 3, checked and prepared, its model in a folder of its own.
class TwoBlockStudyTest : public testing::Test {
 protected:
  /// Writes the model and prepares its study of `cycles` cycles.
  void PrepareStudy(int cycles) {
    std::ofstream(folder.filePath("model.txt").toStdString(), std::ios::binary) << kTwoBlockModel;
    options.modelFile = folder.filePath("model.txt").toStdString();
    options.startX = options.startY = "1";
    options.goalX = options.goalY = "19";
    options.cycles = std::to_string(cycles);
    options.strategies = {"1", "3"};
    scene = CheckScene(options);
    ASSERT_EQ(scene.refusal, "");
    prepared = std::make_shared<PreparedStudy>(*scene.model, scene.inputs);
  }

  QTemporaryDir folder;
  StudyOptions options;
  SceneCheck scene;
  std::shared_ptr<PreparedStudy> prepared;
};

}  // namespace antpath
